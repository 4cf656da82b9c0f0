// Loads each DLL named on its command line the way a careless program does (by name, with the
// default search that starts in the program's folder), so the test learns which planted DLLs this
// system would take from a program's folder at all.
#include <windows.h>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) LoadLibraryA(argv[i]);
  return 0;
}
