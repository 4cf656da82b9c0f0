#include "shell_ops.h"

Text GetSpecialFolder(int) { return Text(); }
bool CreateShortcut(const char*, const char*, const char*, const char*, const char*) { return false; }
Text BrowseForFolder(const char*, bool) { return Text(); }
void ExecuteFile(int, const char*, const char*, const char*, int) {}
