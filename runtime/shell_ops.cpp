#include "shell_ops.h"

Text GetSpecialFolder(int) { return Text(); }
bool CreateShortcut(const char*, const char*, const char*, const char*, const char*) { return false; }
void ExecuteFile(int, const char*, const char*, const char*, int) {}
