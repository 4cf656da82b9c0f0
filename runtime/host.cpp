// The run time's host: the process entry that calls the program's start routine.
#include <windows.h>

#include "program.h"

void RunTimeShutdown();
int RunTimeExitCode();

namespace {
// An installer runs from folders (downloads) that hold files it does not control: no DLL may be
// taken from the program's folder or the current directory, so only the system folder is searched.
void RestrictDllSearchToSystemFolder() {
  using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
  const HMODULE kernel = GetModuleHandleA("kernel32.dll");
  const auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
  if (setDefault) setDefault(0x00000800 /* LOAD_LIBRARY_SEARCH_SYSTEM32 */);
  // Older systems without it: at least take the current directory out of the search.
  SetDllDirectoryA("");
  // A GDI+ that decodes through WIC may delay-load it along the loader's own default path, which
  // still starts in the program's folder (Wine's does, and WIC then brings propsys.dll from
  // there): take it from the system folder first.
  LoadLibraryExA("windowscodecs.dll", nullptr, 0x00000800 /* LOAD_LIBRARY_SEARCH_SYSTEM32 */);
}
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  RestrictDllSearchToSystemFolder();
  StartProgram();
  // The loop has ended: the shutdown, and the code that came with WM_QUIT.
  RunTimeShutdown();
  return RunTimeExitCode();
}
