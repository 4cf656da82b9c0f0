// The system folder dialog, modal over every loaded window.
#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "owners.h"
#include "program.h"
#include "shell_ops.h"

namespace {
constexpr UINT kFoldersOnly = BIF_EDITBOX;
constexpr UINT kFoldersAndFiles = BIF_EDITBOX | BIF_BROWSEINCLUDEFILES;

// The dialog is owned by one window only; the run time's other top-level windows must not take
// input while it is up either, and afterwards each gets back the state it had.
class LoadedWindowsDisabled {
 public:
  LoadedWindowsDisabled() { ForEachLoadedWindow(Disable, &windows_); }
  ~LoadedWindowsDisabled() {
    for (const Remembered& remembered : windows_) EnableWindow(remembered.window, remembered.wasEnabled);
  }
  LoadedWindowsDisabled(const LoadedWindowsDisabled&) = delete;
  LoadedWindowsDisabled& operator=(const LoadedWindowsDisabled&) = delete;

 private:
  struct Remembered {
    HWND window;
    BOOL wasEnabled;
  };
  static void Disable(HWND window, void* context) {
    if (!IsWindow(window) || GetParent(window)) return;
    static_cast<std::vector<Remembered>*>(context)->push_back({window, IsWindowEnabled(window)});
    EnableWindow(window, FALSE);
  }
  std::vector<Remembered> windows_;
};

// An item list the shell allocated, freed with the shell's own allocator.
class ShellItemList {
 public:
  explicit ShellItemList(PIDLIST_ABSOLUTE list) : list_(list) {}
  ~ShellItemList() {
    ComPtr<IMalloc> allocator;
    if (list_ && SUCCEEDED(SHGetMalloc(allocator.Receive()))) allocator->Free(list_);
  }
  ShellItemList(const ShellItemList&) = delete;
  ShellItemList& operator=(const ShellItemList&) = delete;
  PIDLIST_ABSOLUTE Get() const { return list_; }

 private:
  PIDLIST_ABSOLUTE list_;
};

HWND LiveOrNull(HWND window) { return IsWindow(window) ? window : nullptr; }

// The shell's dialog wants COM on this thread: the run time's start-up has initialised OLE.
PIDLIST_ABSOLUTE ShowDialog(BROWSEINFOA& info) {
  const HWND active = GetActiveWindow();
  const HWND foreground = GetForegroundWindow();
  info.hwndOwner = LiveOrNull(active);
  PIDLIST_ABSOLUTE chosen;
  {
    LoadedWindowsDisabled disabled;
    chosen = SHBrowseForFolderA(&info);
  }
  // Enabling the windows again does not give the focus back; the system might otherwise
  // activate whichever window comes next in its order.
  if (IsWindow(foreground)) SetForegroundWindow(foreground);
  if (IsWindow(active)) SetActiveWindow(active);
  return chosen;
}
}  // namespace

Text BrowseForFolder(const char* prompt, bool includeFiles) {
  char displayName[MAX_PATH];
  BROWSEINFOA info = {};
  info.pidlRoot = nullptr;
  info.pszDisplayName = displayName;
  info.lpszTitle = prompt;
  info.ulFlags = includeFiles ? kFoldersAndFiles : kFoldersOnly;

  const ShellItemList chosen(ShowDialog(info));
  if (!chosen.Get()) return Text();
  displayName[0] = '\0';
  // Virtual items (the computer, the network) have no path: that is the empty text too.
  if (!SHGetPathFromIDListA(chosen.Get(), displayName) || displayName[0] == '\0') return Text();
  return CopyText(displayName);
}
