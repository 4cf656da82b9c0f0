// Drives the real installer as a user would: from a fresh folder of its own, through real pointer
// and key input, reading what its windows show, answering its boxes and taking its exit code.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/files.h"

namespace e2e {

// The program the scenarios drive (a GBK path Windows can open): the x86-64 build of these
// sources, or the shipped 32-bit program when the test program runs with
// VELKARO_UNDER_TEST=product.
std::string InstallerUnderTest();
bool ProductUnderTest();
// A wait fitted to the program under test: the 32-bit program runs emulated on hosts without
// 32-bit code of their own, where it starts in about a minute and each path it takes the first
// time is slow.
DWORD Patience(DWORD milliseconds);

// A fresh folder below C:\e2e, removed with everything in it when the owner goes.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

using ::ReadWholeFile;
using ::RemoveTree;
bool PathExists(const std::string& path);

struct MessageBoxSeen {
  HWND window = nullptr;
  std::string title;
  std::string text;
  bool errorIcon = false;
  bool questionIcon = false;
  bool noIcon = false;
  std::vector<int> buttons;  // the command ids of its buttons (IDOK, IDYES, IDNO ...)
};

class Installer {
 public:
  // Copies the program into folder and starts it from there, with C:\ as the working folder it is
  // handed; waits until its window is visible.
  static std::unique_ptr<Installer> Launch(const std::string& program, const std::string& folder,
                                           const std::string& fileName = "Velkaro安装程序.exe");
  ~Installer();

  HWND Window() const { return window_; }
  DWORD ProcessId() const { return processId_; }
  HANDLE Process() const { return process_; }
  const std::string& ProgramPath() const { return programPath_; }

  // Real pointer input at a point of the window (window coordinates).
  void MoveTo(int x, int y);
  // The same move without waiting for the installer: for a look sampled while it changes.
  void MoveToWithoutWaiting(int x, int y);
  void Press();
  void Release();
  void DoubleClickAt(int x, int y);
  void ClickAt(int x, int y) { MoveTo(x, y); Press(); Release(); }
  void PressRight();
  void ReleaseRight();
  // A key with modifiers held (VK_SHIFT, VK_CONTROL, VK_MENU), to the focused window.
  void Key(WORD key, std::initializer_list<WORD> modifiers = {});
  void Focus();

  // The edit box's text, read with WM_GETTEXT; written with WM_SETTEXT (read-only does not block it).
  std::string EditText() const;
  void SetEditText(const std::string& text) const;
  HWND EditBox() const;

  // Waits for a message box of this process; null after the timeout (Patience(10 s) by default).
  HWND WaitForMessageBox(DWORD milliseconds = 0) const;
  static MessageBoxSeen ReadMessageBox(HWND box);
  static void Answer(HWND box, int commandId);

  // Lets the installer process everything it was sent.
  void Settle(DWORD milliseconds = 150) const;
  // Waits for the end of the process; false when it is still running after the timeout.
  bool WaitForExit(DWORD milliseconds, DWORD& exitCode) const;
  bool Running() const;

 private:
  Installer() = default;
  POINT ScreenPoint(int x, int y) const;
  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
  HWND window_ = nullptr;
  std::string programPath_;
};

// The shell's folder dialog as a process shows it: its texts, its folder tree and its buttons,
// reached from outside the process (tree items are read through memory of that process).
class FolderDialog {
 public:
  // The process's visible dialog that holds a folder tree, once there is one; null after the
  // timeout (Patience(10 s) by default).
  static HWND WaitFor(DWORD processId, DWORD milliseconds = 0);
  explicit FolderDialog(HWND window);
  ~FolderDialog();
  FolderDialog(const FolderDialog&) = delete;
  FolderDialog& operator=(const FolderDialog&) = delete;

  HWND Window() const { return window_; }
  HWND Tree() const { return tree_; }
  // The texts of its visible static controls, in child order.
  std::vector<std::string> StaticTexts() const;
  // Its visible child controls of a window class ("Edit", "Button"...), in child order.
  std::vector<HWND> Controls(const char* className) const;
  // The items below the one reached through path (the root items for an empty path), expanding
  // the way there as a user would open the branches.
  std::vector<std::string> Items(const std::vector<std::string>& path);
  // Opens the branches along path and clicks its last item with the pointer; false when an item
  // on the way is missing. Where its items cannot be read (a 32-bit dialog), the item is found
  // by its place in the tree and selected by its handle.
  bool Choose(const std::vector<std::string>& path);
  // Whether the texts of the tree's items can be read from here.
  bool ItemsReadable() const { return itemsReadable_; }
  // The text of the selected item (empty where items cannot be read).
  std::string Selected();
  // A real click at the centre of the button with this command id (IDOK, IDCANCEL).
  void ClickButton(int commandId);

 private:
  HTREEITEM Find(const std::vector<std::string>& path);
  // Where each item along path stands among its siblings.
  std::vector<int> Places(const std::vector<std::string>& path);
  bool ChooseByPlace(const std::vector<std::string>& path);
  std::string ItemText(HTREEITEM item);
  HWND window_;
  HWND tree_ = nullptr;
  HANDLE process_ = nullptr;
  char* remote_ = nullptr;  // a scratch page in the dialog's process
  bool itemsReadable_ = true;
};

// A real click at a point of the screen.
void ClickScreen(POINT point);
// The thread's active window of the process that owns window.
HWND ActiveWindowOfThread(HWND window);

// Top-level visible windows of a process with the given class (null for any), in z-order.
std::vector<HWND> WindowsOfProcess(DWORD processId, const char* className = nullptr);
// The window of any process whose title is exactly title; null after the timeout.
HWND WaitForTitledWindow(const std::string& title, DWORD milliseconds);
std::string WindowText(HWND window);
COLORREF ScreenPixel(int x, int y);

// The first visible top-level window of any process whose title holds part; null after the timeout.
HWND WaitForWindowTitleContaining(const std::string& part, DWORD milliseconds);
// The full path of the program file of the process that owns window; empty when it cannot be read.
std::string ProgramOfWindow(HWND window);
// Asks the window to close and waits for the end of its process.
bool CloseAndWaitForProcess(HWND window, DWORD milliseconds);

// A shell link as the shell reads it back (COM is initialised for the call), and the show command
// as the file holds it: readers may take any value but 1, 3 and 7 for 1.
struct ShortcutSeen {
  bool loaded = false;
  std::string path, arguments, description, workingFolder;
  int showCommand = -1;
  int savedShowCommand = -1;
};
ShortcutSeen ReadShortcut(const std::string& file);
// The current user's desktop folder, without a trailing backslash.
std::string DesktopFolder();

// What an install puts below the target folder, and the shortcut it saves on the desktop.
extern const std::vector<std::string> kInstalledEntries;
std::string DesktopShortcut();
// What an install may leave outside a scenario's own folder: Notepad, the product, the shortcut,
// C:\Velkaro. Notepad and the product run in the installer's folder, so they go before that does.
void CloseWhatAnInstallLeaves();
struct InstallCleanUp {
  InstallCleanUp() { CloseWhatAnInstallLeaves(); }
  ~InstallCleanUp() { CloseWhatAnInstallLeaves(); }
  InstallCleanUp(const InstallCleanUp&) = delete;
  InstallCleanUp& operator=(const InstallCleanUp&) = delete;
};

// Takes values out of the prefix's font replacements (HKCU\Software\Wine\Fonts\Replacements) and
// puts them back as they were when it goes, whatever happened meanwhile. Wine reads them as a
// process starts, so a program started meanwhile runs without them; other tests may start programs
// too, so keep it for as short as the one launch needs.
class FontReplacementsWithdrawn {
 public:
  explicit FontReplacementsWithdrawn(std::initializer_list<const wchar_t*> names);
  ~FontReplacementsWithdrawn();
  FontReplacementsWithdrawn(const FontReplacementsWithdrawn&) = delete;
  FontReplacementsWithdrawn& operator=(const FontReplacementsWithdrawn&) = delete;
  // True when none of the names is left among the replacements.
  bool Done() const { return done_; }

 private:
  struct Value {
    std::wstring name;
    DWORD type;
    std::vector<BYTE> data;
  };
  HKEY key_ = nullptr;
  std::vector<Value> taken_;
  bool done_ = false;
};

// The names of the files and folders made in a folder from the watch's start on: a file made and
// removed again meanwhile is seen as well.
class FolderWatch {
 public:
  explicit FolderWatch(const std::string& folder);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;
  // Whether a file or folder of this name (any case) has been made there so far.
  bool Made(const std::string& name);

 private:
  void Read();
  HANDLE folder_ = INVALID_HANDLE_VALUE;
  OVERLAPPED overlapped_ = {};
  alignas(DWORD) BYTE records_[16384];
  bool reading_ = false;
  std::vector<std::wstring> made_;
};

}  // namespace e2e
