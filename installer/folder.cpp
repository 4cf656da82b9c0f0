// Folder choice, cancel and close.
#include "installer.h"
#include "program.h"
#include "shell_ops.h"

void OnBrowseClicked() {}

void OnCancelClicked() { EndProgram(0); }

void OnCloseClicked() { EndProgram(0); }
