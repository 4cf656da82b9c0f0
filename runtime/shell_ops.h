// The run time's shell operations.
#pragma once
#include "text.h"

namespace special_folder {
constexpr int kDesktop = 3;
}

// The folder with a trailing backslash; a null text when the shell cannot give it.
Text GetSpecialFolder(int which);
// A shell link at name (".lnk" added when the name has no extension) pointing at target.
bool CreateShortcut(const char* name, const char* target, const char* description = nullptr,
                    const char* arguments = nullptr, const char* workingFolder = nullptr);
// The system folder dialog; the chosen path, or a null text when there is none.
Text BrowseForFolder(const char* prompt, bool includeFiles);

namespace verb {
constexpr int kDefault = -1;
constexpr int kOpen = 4;
}
// ShellExecuteA without owner; null parameters pass none.
void ExecuteFile(int verbNumber, const char* file, const char* parameters = nullptr,
                 const char* workingFolder = nullptr, int showMode = 1 /* SW_SHOWNORMAL */);
