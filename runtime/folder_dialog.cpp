// The system folder dialog, modal over every loaded window.
#include "shell_ops.h"

Text BrowseForFolder(const char*, bool) { return Text(); }
