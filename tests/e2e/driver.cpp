/*
 * Drives the programs under test from outside for end-to-end tests. It starts the installer from a
 * copied executable, finds its windows by title and class, and sends synthetic mouse and keyboard
 * input through SendInput. It waits for the program with a WM_NULL round trip plus a pause. Folder
 * dialogs of another process are read through one page of memory allocated inside that process:
 * tree-view requests are written into it and answers read back. Timeouts pass through Patience and
 * pauses through Pause, both longer when the product build is under test. Other helpers read
 * shortcuts, watch folders for new entries, and withdraw registry font replacements for a test's
 * lifetime.
 */
#include "driver.h"

#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {
namespace {
// The installer's main window is recognised by this exact title.
constexpr char kInstallerTitle[] = "Velkaro安装程序";

// A Unix path of the build, as Windows programs under Wine reach it.
std::string FromBuildPath(const char* unixPath) {
  // The Unix root is reached through drive Z:, so /build/x becomes Z:\build\x.
  std::string path = std::string("Z:") + unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// One mouse event with no movement of its own; callers place the cursor first with SetCursorPos.
void SendMouse(DWORD flags) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof input);
}

// One key event given by virtual-key code only, with no scan code.
void SendKey(WORD key, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

// Visible top-level windows of one process, optionally limited to one class name, in enumeration
// order.
struct Search {
  DWORD processId;
  const char* className;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // Hidden windows are skipped, so a dialog counts only once it is shown.
  if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
  if (search->className) {
    char name[64] = {};
    // A class name longer than 63 characters is cut, so it can never equal the wanted one.
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) != search->className) return TRUE;
  }
  search->found.push_back(window);
  return TRUE;
}

// The first visible top-level window whose title satisfies matches.
struct TitleSearch {
  bool (*matches)(const std::string& title, const std::string& wanted);
  std::string wanted;
  HWND found = nullptr;
};

BOOL CALLBACK FindByTitle(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<TitleSearch*>(context);
  if (IsWindowVisible(window) && search->matches(WindowText(window), search->wanted)) {
    search->found = window;
    // Returning FALSE stops the enumeration at the first match.
    return FALSE;
  }
  return TRUE;
}

// Polls every 50 ms until the deadline. The do-while still searches once when milliseconds is 0,
// which lets the clean-up look for a window without waiting.
HWND WaitForTitle(TitleSearch search, DWORD milliseconds) {
  const ULONGLONG deadline = GetTickCount64() + milliseconds;
  do {
    search.found = nullptr;
    EnumWindows(FindByTitle, reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    Sleep(50);
  } while (GetTickCount64() < deadline);
  return nullptr;
}

// Collects the control ids of visible Button-class children, in enumeration order, for the message
// box's button list.
BOOL CALLBACK CollectButton(HWND child, LPARAM context) {
  char name[32] = {};
  GetClassNameA(child, name, sizeof name);
  if (_stricmp(name, "Button") == 0 && IsWindowVisible(child))
    reinterpret_cast<std::vector<int>*>(context)->push_back(GetDlgCtrlID(child));
  return TRUE;
}
struct ChildSearch {
  const char* className;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectChild(HWND child, LPARAM context) {
  auto* search = reinterpret_cast<ChildSearch*>(context);
  char name[64] = {};
  GetClassNameA(child, name, sizeof name);
  // Class names are compared without regard to case.
  if (_stricmp(name, search->className) == 0 && IsWindowVisible(child)) search->found.push_back(child);
  return TRUE;
}

// A pause for what the program does in the background (painting, fading), longer where it runs
// emulated; unlike a wait for a condition it always costs its full time.
DWORD Pause(DWORD milliseconds) { return ProductUnderTest() ? milliseconds * 4 : milliseconds; }

// A WM_NULL sent with a timeout returns only after the window's thread has handled the messages
// before it, and SMTO_ABORTIFHUNG keeps a hung thread from blocking the test. A fixed pause
// follows for work the thread does afterwards.
void SettleWindow(HWND window, DWORD milliseconds) {
  DWORD_PTR ignored;
  SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, Patience(2000), &ignored);
  Sleep(Pause(milliseconds));
}
}  // namespace

// Which system icon a box shows, told by its pixels: an icon handle means nothing outside the
// process that loaded it, and the icon control's id differs between systems. Null for none.
static LPCSTR ShownSystemIcon(HWND box) {
  // The first visible static child with the SS_ICON style is taken as the icon control.
  HWND control = nullptr;
  for (HWND child = GetWindow(box, GW_CHILD); child && !control; child = GetWindow(child, GW_HWNDNEXT))
    if (IsWindowVisible(child) && (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) control = child;
  if (!control) return nullptr;
  RECT place;
  GetWindowRect(control, &place);
  const int width = place.right - place.left, height = place.bottom - place.top;
  HDC screen = GetDC(nullptr);
  HDC shown = CreateCompatibleDC(screen), drawn = CreateCompatibleDC(screen);
  HBITMAP shownBits = CreateCompatibleBitmap(screen, width, height);
  HBITMAP drawnBits = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ oldShown = SelectObject(shown, shownBits), oldDrawn = SelectObject(drawn, drawnBits);
  // The icon is read from the screen, so the box must be visible and not covered.
  BitBlt(shown, 0, 0, width, height, screen, place.left, place.top, SRCCOPY);
  // An icon leaves its corner transparent: the background the box draws it on.
  HBRUSH background = CreateSolidBrush(GetPixel(shown, 0, 0));
  const RECT all = {0, 0, width, height};
  LPCSTR best = nullptr;
  // At most a tenth of the pixels may differ. A 32x32 icon starts from 1024/10 + 1 = 103, so a
  // candidate needs 102 or fewer differing pixels to count.
  int fewestDifferences = width * height / 10 + 1;  // more than this is no match at all
  // Each candidate is drawn at the control's size on the sampled background and compared pixel by
  // pixel. The fewest differences win, and on a tie the earlier candidate stays.
  for (LPCSTR candidate : {IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
    FillRect(drawn, &all, background);
    DrawIconEx(drawn, 0, 0, LoadIcon(nullptr, candidate), width, height, 0, nullptr, DI_NORMAL);
    int differences = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) differences += GetPixel(shown, x, y) != GetPixel(drawn, x, y);
    if (differences < fewestDifferences) {
      fewestDifferences = differences;
      best = candidate;
    }
  }
  DeleteObject(background);
  SelectObject(shown, oldShown);
  SelectObject(drawn, oldDrawn);
  DeleteObject(shownBits);
  DeleteObject(drawnBits);
  DeleteDC(shown);
  DeleteDC(drawn);
  ReleaseDC(nullptr, screen);
  return best;
}

// True only when the variable holds exactly product. A value of 16 characters or more does not fit
// the buffer; the call then returns the size needed, and the check fails.
bool ProductUnderTest() {
  char value[16] = {};
  return GetEnvironmentVariableA("VELKARO_UNDER_TEST", value, sizeof value) < sizeof value &&
         std::string(value) == "product";
}

std::string InstallerUnderTest() {
  // The build gives both installers as Unix paths, turned into paths the tests can open.
  return FromBuildPath(ProductUnderTest() ? VELKARO_PRODUCT_INSTALLER : VELKARO_INSTALLER);
}

// Waits stretch twenty times under the product build, while Pause stretches only four times.
DWORD Patience(DWORD milliseconds) { return ProductUnderTest() ? milliseconds * 20 : milliseconds; }

bool PathExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }



ScratchFolder::ScratchFolder(const std::string& name) {
  CreateDirectoryA("C:\\e2e", nullptr);
  // The process id in the folder's name keeps parallel test processes apart. Anything left from an
  // earlier run with the same id is removed before the folder is made again.
  path_ = "C:\\e2e\\" + name + "-" + std::to_string(GetCurrentProcessId());
  RemoveTree(path_);
  CreateDirectoryA(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() { RemoveTree(path_); }

std::vector<HWND> WindowsOfProcess(DWORD processId, const char* className) {
  Search search{processId, className, {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitForTitledWindow(const std::string& title, DWORD milliseconds) {
  return WaitForTitle({[](const std::string& seen, const std::string& wanted) { return seen == wanted; }, title},
                      milliseconds);
}

std::string WindowText(HWND window) {
  char text[1024] = {};
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, Patience(2000),
                      nullptr);
  return text;
}

COLORREF ScreenPixel(int x, int y) {
  HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return colour;
}

std::unique_ptr<Installer> Installer::Launch(const std::string& program, const std::string& folder,
                                             const std::string& fileName) {
  std::unique_ptr<Installer> installer(new Installer());
  // The program runs from a copy in folder, so each test has its own copy and install source.
  installer->programPath_ = folder + "\\" + fileName;
  if (!CopyFileA(program.c_str(), installer->programPath_.c_str(), FALSE))
    throw std::runtime_error("cannot copy " + program + " to " + installer->programPath_);
  STARTUPINFOA startup = {sizeof startup};
  PROCESS_INFORMATION info = {};
  std::string commandLine = "\"" + installer->programPath_ + "\"";
  // Started from elsewhere: the installer must make its own folder the current directory.
  if (!CreateProcessA(installer->programPath_.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      "C:\\", &startup, &info))
    throw std::runtime_error("cannot start " + installer->programPath_);
  // The thread handle is not needed; the process handle is kept for waiting, exit codes and
  // termination.
  CloseHandle(info.hThread);
  installer->process_ = info.hProcess;
  installer->processId_ = info.dwProcessId;
  const ULONGLONG deadline = GetTickCount64() + Patience(60000);
  // Polls for the titled window until it appears, the deadline passes or the process ends. window_
  // can stay null, which callers check.
  while (GetTickCount64() < deadline && !installer->window_) {
    for (HWND window : WindowsOfProcess(info.dwProcessId))
      if (WindowText(window) == kInstallerTitle) installer->window_ = window;
    // A process that has ended stops the wait early instead of costing the whole deadline.
    if (WaitForSingleObject(info.hProcess, 50) == WAIT_OBJECT_0) break;
  }
  if (installer->window_) installer->Settle(300);
  return installer;
}

Installer::~Installer() {
  if (process_) {
    // A still running installer is ended with code 99, and its end is awaited so the next test
    // starts without it.
    if (Running()) TerminateProcess(process_, 99);
    WaitForSingleObject(process_, 5000);
    CloseHandle(process_);
  }
}

POINT Installer::ScreenPoint(int x, int y) const {
  POINT point = {x, y};
  ClientToScreen(window_, &point);
  return point;
}

void Installer::MoveTo(int x, int y) {
  MoveToWithoutWaiting(x, y);
  Settle();
}

void Installer::MoveToWithoutWaiting(int x, int y) {
  const POINT point = ScreenPoint(x, y);
  SetCursorPos(point.x, point.y);
  // A relative move of nothing, so the move reaches the window as input too.
  SendMouse(MOUSEEVENTF_MOVE);
}

// Each press or release is followed by Settle, so the installer has handled it before the test
// goes on.
void Installer::Press() { SendMouse(MOUSEEVENTF_LEFTDOWN); Settle(); }
void Installer::Release() { SendMouse(MOUSEEVENTF_LEFTUP); Settle(); }
void Installer::PressRight() { SendMouse(MOUSEEVENTF_RIGHTDOWN); Settle(); }
void Installer::ReleaseRight() { SendMouse(MOUSEEVENTF_RIGHTUP); Settle(); }

// The four events are sent with no pause between them and at one place, so the system takes them
// as a double click within its double-click time.
void Installer::DoubleClickAt(int x, int y) {
  MoveTo(x, y);
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  SendMouse(MOUSEEVENTF_LEFTUP);
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  SendMouse(MOUSEEVENTF_LEFTUP);
  Settle();
}

void Installer::Focus() {
  SetForegroundWindow(window_);
  Settle();
}

// Modifiers are pressed in order and released in reverse. Key('A', {VK_CONTROL, VK_SHIFT}) sends
// Ctrl down, Shift down, A down, A up, Shift up, Ctrl up.
void Installer::Key(WORD key, std::initializer_list<WORD> modifiers) {
  for (WORD modifier : modifiers) SendKey(modifier, false);
  SendKey(key, false);
  SendKey(key, true);
  for (auto it = modifiers.end(); it != modifiers.begin();) SendKey(*--it, true);
  Settle();
}

// The window's first Edit child; the installer's folder box.
HWND Installer::EditBox() const { return FindWindowExA(window_, nullptr, "Edit", nullptr); }

std::string Installer::EditText() const { return WindowText(EditBox()); }

void Installer::SetEditText(const std::string& text) const {
  // The text is set by message, with no key input reaching the box.
  SendMessageA(EditBox(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

HWND Installer::WaitForMessageBox(DWORD milliseconds) const {
  // A zero wait means the default, Patience(10000).
  const ULONGLONG deadline = GetTickCount64() + (milliseconds ? milliseconds : Patience(10000));
  do {
    // A message box has the dialog class #32770. The first visible one found is returned after a
    // short settle, so its controls are drawn before they are read.
    const std::vector<HWND> boxes = WindowsOfProcess(processId_, "#32770");
    if (!boxes.empty()) {
      Settle(200);
      return boxes.front();
    }
    Sleep(50);
  } while (GetTickCount64() < deadline && Running());
  return nullptr;
}

MessageBoxSeen Installer::ReadMessageBox(HWND box) {
  MessageBoxSeen seen;
  seen.window = box;
  seen.title = WindowText(box);
  seen.text = WindowText(GetDlgItem(box, 0xFFFF));
  // The icon is told from its pixels; the three flags are set from the one match, or noIcon when
  // there is none.
  const LPCSTR icon = ShownSystemIcon(box);
  seen.noIcon = icon == nullptr;
  seen.errorIcon = icon == IDI_HAND;
  seen.questionIcon = icon == IDI_QUESTION;
  EnumChildWindows(box, CollectButton, reinterpret_cast<LPARAM>(&seen.buttons));
  return seen;
}

// The button's click notification is posted instead of clicking, so no focus, cursor or screen
// position is needed. The post does not wait for the box to handle it.
void Installer::Answer(HWND box, int commandId) {
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(commandId, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, commandId)));
}

void Installer::Settle(DWORD milliseconds) const {
  // The installer's thread answers a sent message only once it has handled what came before.
  DWORD_PTR ignored;
  // With no window, only the pause is taken.
  if (window_) SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, Patience(2000), &ignored);
  Sleep(Pause(milliseconds));
}

bool Installer::WaitForExit(DWORD milliseconds, DWORD& exitCode) const {
  // On a timeout exitCode is left untouched and false is returned.
  if (WaitForSingleObject(process_, milliseconds) != WAIT_OBJECT_0) return false;
  GetExitCodeProcess(process_, &exitCode);
  return true;
}

// A zero wait only tests whether the process handle is signalled.
bool Installer::Running() const { return WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

// The pauses between move, press and release give the target time to see the hover before the
// press, as with a user's click.
void ClickScreen(POINT point) {
  SetCursorPos(point.x, point.y);
  SendMouse(MOUSEEVENTF_MOVE);
  Sleep(Pause(100));
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  Sleep(Pause(50));
  SendMouse(MOUSEEVENTF_LEFTUP);
  Sleep(Pause(150));
}

// The active window of the thread that owns window, which can differ from the system's foreground
// window.
HWND ActiveWindowOfThread(HWND window) {
  GUITHREADINFO info = {sizeof info};
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndActive;
}

// A folder dialog is told from a message box, which has the same class #32770, by its tree-view
// child.
HWND FolderDialog::WaitFor(DWORD processId, DWORD milliseconds) {
  const ULONGLONG deadline = GetTickCount64() + (milliseconds ? milliseconds : Patience(10000));
  do {
    for (HWND dialog : WindowsOfProcess(processId, "#32770"))
      if (FindWindowExA(dialog, nullptr, WC_TREEVIEWA, nullptr)) {
        // The shell fills the tree after the dialog shows.
        SettleWindow(dialog, 300);
        return dialog;
      }
    Sleep(50);
  } while (GetTickCount64() < deadline);
  return nullptr;
}

FolderDialog::FolderDialog(HWND window) : window_(window) {
  tree_ = FindWindowExA(window, nullptr, WC_TREEVIEWA, nullptr);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  // Memory access is needed because tree-view messages that carry pointers must point into the
  // dialog's own process.
  process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_LIMITED_INFORMATION,
                         FALSE, processId);
  if (!process_) throw std::runtime_error("cannot open the process of the folder dialog");
  // A 32-bit dialog's items cannot be read this way: its structures have other sizes, and where
  // qemu runs it, its memory is not where the addresses it hands out point from outside.
  BOOL wow64 = FALSE;
  itemsReadable_ = !(IsWow64Process(process_, &wow64) && wow64);
  // One page serves every request: the request structure at its start and, for texts, the text
  // buffer at kTextOffset.
  remote_ = static_cast<char*>(VirtualAllocEx(process_, nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  if (!remote_) throw std::runtime_error("no memory in the process of the folder dialog");
}

FolderDialog::~FolderDialog() {
  VirtualFreeEx(process_, remote_, 0, MEM_RELEASE);
  CloseHandle(process_);
}

std::vector<std::string> FolderDialog::StaticTexts() const {
  std::vector<std::string> texts;
  for (HWND control : Controls("Static"))
    if (const std::string text = WindowText(control); !text.empty()) texts.push_back(text);
  return texts;
}

std::vector<HWND> FolderDialog::Controls(const char* className) const {
  ChildSearch search{className, {}};
  EnumChildWindows(window_, CollectChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string FolderDialog::ItemText(HTREEITEM item) {
  // An unreadable dialog gives an empty text for every item, so no name from a path matches.
  if (!itemsReadable_) return "";
  constexpr int kTextOffset = 512;
  TVITEMA request = {};
  request.mask = TVIF_TEXT;
  request.hItem = item;
  request.pszText = remote_ + kTextOffset;
  // 512 characters fit in the page after the offset. The local buffer has one byte more and is
  // zeroed, so a text that fills all 512 still ends.
  request.cchTextMax = kTextOffset;
  WriteProcessMemory(process_, remote_, &request, sizeof request, nullptr);
  DWORD_PTR ignored;
  SendMessageTimeoutA(tree_, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(remote_), SMTO_ABORTIFHUNG, Patience(2000),
                      &ignored);
  char text[kTextOffset + 1] = {};
  ReadProcessMemory(process_, remote_ + kTextOffset, text, kTextOffset, nullptr);
  return text;
}

// Walks path one name per level. The siblings are scanned for the name, then the item is expanded
// and its first child taken for the next name. An empty path gives the root item. Expanding lets
// the shell fill the children, hence the settle before GetChild.
HTREEITEM FolderDialog::Find(const std::vector<std::string>& path) {
  HTREEITEM item = TreeView_GetRoot(tree_);
  for (std::size_t step = 0; step < path.size(); ++step) {
    while (item && ItemText(item) != path[step]) item = TreeView_GetNextSibling(tree_, item);
    if (!item) return nullptr;
    if (step + 1 < path.size()) {
      TreeView_Expand(tree_, item, TVE_EXPAND);
      SettleWindow(window_, 100);
      item = TreeView_GetChild(tree_, item);
    }
  }
  return item;
}

// An empty path lists the root's own level. Otherwise the children of the path's last item are
// listed, and a path that is not found lists nothing.
std::vector<std::string> FolderDialog::Items(const std::vector<std::string>& path) {
  HTREEITEM item = TreeView_GetRoot(tree_);
  if (!path.empty()) {
    HTREEITEM parent = Find(path);
    if (!parent) return {};
    TreeView_Expand(tree_, parent, TVE_EXPAND);
    SettleWindow(window_, 100);
    item = TreeView_GetChild(tree_, parent);
  }
  std::vector<std::string> texts;
  for (; item; item = TreeView_GetNextSibling(tree_, item)) texts.push_back(ItemText(item));
  return texts;
}

bool FolderDialog::Choose(const std::vector<std::string>& path) {
  // An unreadable dialog cannot be searched by text, so the item is found by its place instead.
  if (!itemsReadable_) return ChooseByPlace(path);
  const HTREEITEM item = Find(path);
  if (!item) return false;
  // The item is scrolled into view first, so its rectangle is on screen and can be clicked.
  TreeView_EnsureVisible(tree_, item);
  SettleWindow(window_, 100);
  // TVM_GETITEMRECT takes the item in the rectangle it fills.
  WriteProcessMemory(process_, remote_, &item, sizeof item, nullptr);
  DWORD_PTR ignored;
  SendMessageTimeoutA(tree_, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(remote_), SMTO_ABORTIFHUNG,
                      Patience(2000), &ignored);
  RECT place = {};
  ReadProcessMemory(process_, remote_, &place, sizeof place, nullptr);
  // The item is selected by a real click at its centre, converted from tree-client to screen
  // coordinates, so the dialog reacts as it would to a user.
  POINT centre = {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
  ClientToScreen(tree_, &centre);
  ClickScreen(centre);
  SettleWindow(window_, 100);
  return true;
}

namespace {
// A folder dialog of the test's own, with the installer's flags: the same shell orders its tree.
DWORD WINAPI ShowOwnFolderDialog(void*) {
  // COM is uninitialised only if this call started it on this thread.
  const bool comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  BROWSEINFOA info = {};
  info.lpszTitle = "e2e";
  info.ulFlags = BIF_EDITBOX;
  if (LPITEMIDLIST chosen = SHBrowseForFolderA(&info)) CoTaskMemFree(chosen);
  if (comStarted) CoUninitialize();
  return 0;
}
}  // namespace

// Records each step's index among its siblings: for the path {a, c}, where c is the third child of
// a, the result ends with 2. A name that is not found gives an empty list.
std::vector<int> FolderDialog::Places(const std::vector<std::string>& path) {
  std::vector<int> places;
  HTREEITEM item = TreeView_GetRoot(tree_);
  for (std::size_t step = 0; step < path.size(); ++step) {
    int place = 0;
    for (; item && ItemText(item) != path[step]; ++place) item = TreeView_GetNextSibling(tree_, item);
    if (!item) return {};
    places.push_back(place);
    if (step + 1 < path.size()) {
      TreeView_Expand(tree_, item, TVE_EXPAND);
      SettleWindow(window_, 100);
      item = TreeView_GetChild(tree_, item);
    }
  }
  return places;
}

// The items' places among their siblings are read from a dialog of this process's own, then the
// item at those places is selected here by its handle, which needs no memory of the process.
bool FolderDialog::ChooseByPlace(const std::vector<std::string>& path) {
  std::vector<int> places;
  if (HANDLE thread = CreateThread(nullptr, 0, ShowOwnFolderDialog, nullptr, 0, nullptr)) {
    if (const HWND own = WaitFor(GetCurrentProcessId(), 10000)) {
      // The dialog of this process is readable, so the places can be read from its texts.
      places = FolderDialog(own).Places(path);
      // A posted cancel closes the dialog, so its thread can return and be waited for.
      PostMessageA(own, WM_COMMAND, IDCANCEL, 0);
    }
    WaitForSingleObject(thread, 10000);
    CloseHandle(thread);
  }
  if (places.empty()) return false;
  DWORD_PTR item = 0;
  // Every step uses messages whose arguments and replies are item handles, not pointers, so
  // nothing in the other process's memory is read or written. The reply lands in item.
  SendMessageTimeoutA(tree_, TVM_GETNEXTITEM, TVGN_ROOT, 0, SMTO_ABORTIFHUNG, Patience(2000), &item);
  for (std::size_t step = 0; step < places.size() && item; ++step) {
    // Moving to the next sibling places[step] times reaches the item at that place; a tree with
    // fewer items leaves item null and stops the walk.
    for (int i = 0; i < places[step] && item; ++i)
      SendMessageTimeoutA(tree_, TVM_GETNEXTITEM, TVGN_NEXT, item, SMTO_ABORTIFHUNG, Patience(2000), &item);
    if (item && step + 1 < places.size()) {
      DWORD_PTR ignored;
      // Expanding fills the children before the first child is asked for.
      SendMessageTimeoutA(tree_, TVM_EXPAND, TVE_EXPAND, item, SMTO_ABORTIFHUNG, Patience(2000), &ignored);
      SettleWindow(window_, 100);
      SendMessageTimeoutA(tree_, TVM_GETNEXTITEM, TVGN_CHILD, item, SMTO_ABORTIFHUNG, Patience(2000), &item);
    }
  }
  if (!item) return false;
  DWORD_PTR selected = 0;
  SendMessageTimeoutA(tree_, TVM_SELECTITEM, TVGN_CARET, item, SMTO_ABORTIFHUNG, Patience(2000), &selected);
  SettleWindow(window_, 100);
  // TVM_SELECTITEM replies nonzero when the selection took place.
  return selected != 0;
}

std::string FolderDialog::Selected() {
  const HTREEITEM item = TreeView_GetSelection(tree_);
  // Empty when nothing is selected.
  return item ? ItemText(item) : std::string();
}

void FolderDialog::ClickButton(int commandId) {
  RECT place;
  GetWindowRect(GetDlgItem(window_, commandId), &place);
  // The button is clicked on screen at the centre of its window rectangle.
  ClickScreen({(place.left + place.right) / 2, (place.top + place.bottom) / 2});
}

HWND WaitForWindowTitleContaining(const std::string& part, DWORD milliseconds) {
  return WaitForTitle(
      {[](const std::string& seen, const std::string& wanted) { return seen.find(wanted) != std::string::npos; }, part},
      milliseconds);
}

// The program's full path, or empty when its process cannot be opened or the name cannot be read.
std::string ProgramOfWindow(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (!process) return "";
  char path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  if (!QueryFullProcessImageNameA(process, 0, path, &size)) path[0] = '\0';
  CloseHandle(process);
  return path;
}

bool CloseAndWaitForProcess(HWND window, DWORD milliseconds) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  // The process is opened before WM_CLOSE is posted, so its handle is held even if it ends at
  // once. False when it cannot be opened or does not end in time.
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
  PostMessageA(window, WM_CLOSE, 0, 0);
  if (!process) return false;
  const bool ended = WaitForSingleObject(process, milliseconds) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
}

// The shell's reading of the shortcut comes through IShellLink, and the show command as saved is
// read from the file's raw bytes.
ShortcutSeen ReadShortcut(const std::string& file) {
  ShortcutSeen seen;
  const bool comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  IShellLinkA* link = nullptr;
  IPersistFile* persist = nullptr;
  wchar_t wideName[MAX_PATH] = {};
  MultiByteToWideChar(CP_ACP, 0, file.c_str(), -1, wideName, MAX_PATH);
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&link))) &&
      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist))) &&
      SUCCEEDED(persist->Load(wideName, STGM_READ))) {
    seen.loaded = true;
    char text[1024] = {};
    // SLGP_RAWPATH gives the path as stored, without environment variables expanded.
    link->GetPath(text, sizeof text, nullptr, SLGP_RAWPATH);
    seen.path = text;
    // The buffer is cleared between getters, so a getter that fails leaves an empty text instead
    // of the previous one.
    text[0] = '\0';
    link->GetArguments(text, sizeof text);
    seen.arguments = text;
    text[0] = '\0';
    link->GetDescription(text, sizeof text);
    seen.description = text;
    text[0] = '\0';
    link->GetWorkingDirectory(text, sizeof text);
    seen.workingFolder = text;
    link->GetShowCmd(&seen.showCommand);
  }
  if (persist) persist->Release();
  if (link) link->Release();
  if (comStarted) CoUninitialize();
  // The header: its size 0x4C first, the show command as a little-endian number at 0x3C.
  const std::string raw = ReadWholeFile(file);
  // A shorter file, or one whose first byte is not the header size, leaves savedShowCommand as it
  // was.
  if (raw.size() >= 0x4C && raw[0] == 0x4C)
    seen.savedShowCommand = static_cast<unsigned char>(raw[0x3C]) | static_cast<unsigned char>(raw[0x3D]) << 8;
  return seen;
}

std::string DesktopFolder() {
  char folder[MAX_PATH] = {};
  SHGetSpecialFolderPathA(nullptr, folder, CSIDL_DESKTOPDIRECTORY, FALSE);
  return folder;
}

// Paths relative to the chosen install folder that the tests expect to find there.
const std::vector<std::string> kInstalledEntries = {
    "Velkaro", "Velkaro\\bangzhu.txt", "Velkaro\\g.exe", "Velkaro\\s", "Velkaro\\s\\banben.ini", "Velkaro\\s\\m.txt",
    "Velkaro\\Velkaro.exe"};

std::string DesktopShortcut() { return DesktopFolder() + "\\Velkaro.lnk"; }

void CloseWhatAnInstallLeaves() {
  // Each loop closes matching windows until none is found or one fails to end. The zero wait makes
  // each search a single pass.
  while (HWND notepad = WaitForWindowTitleContaining("bangzhu.txt", 0))
    if (!CloseAndWaitForProcess(notepad, Patience(10000))) break;
  while (HWND product = WaitForTitledWindow("Velkaro", 0))
    if (!CloseAndWaitForProcess(product, Patience(10000))) break;
  DeleteFileA(DesktopShortcut().c_str());
  // The default install folder is removed too.
  RemoveTree("C:\\Velkaro");
}

FontReplacementsWithdrawn::FontReplacementsWithdrawn(std::initializer_list<const wchar_t*> names) {
  // Matching values are read and deleted under the current user's replacement key, and kept so the
  // destructor can write them back. done_ turns false if any value that is present cannot be read
  // or deleted. With no key there is nothing to withdraw or restore.
  done_ = true;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\Fonts\\Replacements", 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                    &key_) != ERROR_SUCCESS) {
    key_ = nullptr;  // no replacements at all
    return;
  }
  for (const wchar_t* name : names) {
    Value value{name, 0, {}};
    DWORD size = 0;
    // A name missing from the key is skipped and does not count as a failure; this first query
    // only gets the size.
    if (RegQueryValueExW(key_, name, nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS) continue;
    value.data.resize(size);
    if (RegQueryValueExW(key_, name, nullptr, &value.type, value.data.data(), &size) != ERROR_SUCCESS ||
        RegDeleteValueW(key_, name) != ERROR_SUCCESS) {
      done_ = false;
      continue;
    }
    value.data.resize(size);
    taken_.push_back(std::move(value));
  }
}

FontReplacementsWithdrawn::~FontReplacementsWithdrawn() {
  if (!key_) return;
  // Only the values actually taken are written back, with the type and bytes as read.
  for (const Value& value : taken_)
    RegSetValueExW(key_, value.name.c_str(), 0, value.type, value.data.data(), static_cast<DWORD>(value.data.size()));
  RegCloseKey(key_);
}

FolderWatch::FolderWatch(const std::string& folder) {
  // The folder is opened for overlapped reads, so changes gather in the background while the test
  // goes on; the first read starts at once.
  folder_ = CreateFileA(folder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
  overlapped_.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (folder_ == INVALID_HANDLE_VALUE || !overlapped_.hEvent) throw std::runtime_error("cannot watch " + folder);
  Read();
}

FolderWatch::~FolderWatch() {
  // A pending read is cancelled and its completion awaited before the handle and event are closed,
  // since the system still writes into records_ until it completes.
  if (reading_) {
    CancelIo(folder_);
    DWORD ignored;
    GetOverlappedResult(folder_, &overlapped_, &ignored, TRUE);
  }
  CloseHandle(folder_);
  CloseHandle(overlapped_.hEvent);
}

void FolderWatch::Read() {
  // The event is manual-reset, so it is cleared by hand before each read; a completed read leaves
  // it signalled.
  ResetEvent(overlapped_.hEvent);
  // Only name changes of files and folders directly in the watched folder are reported, not
  // changes below it.
  reading_ = ReadDirectoryChangesW(folder_, records_, sizeof records_, FALSE, FILE_NOTIFY_CHANGE_FILE_NAME |
                                   FILE_NOTIFY_CHANGE_DIR_NAME, nullptr, &overlapped_, nullptr) != FALSE;
  if (!reading_) throw std::runtime_error("cannot read the changes of a watched folder");
}

bool FolderWatch::Made(const std::string& name) {
  // Takes in every batch of changes the system has delivered so far.
  DWORD bytes = 0;
  // Without waiting, GetOverlappedResult fails while the read is pending, so the loop takes only
  // batches that have completed and starts a new read after each one. A batch of zero bytes adds
  // nothing.
  while (reading_ && GetOverlappedResult(folder_, &overlapped_, &bytes, FALSE)) {
    reading_ = false;
    for (DWORD offset = 0; bytes > 0;) {
      const auto* record = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(records_ + offset);
      if (record->Action == FILE_ACTION_ADDED || record->Action == FILE_ACTION_RENAMED_NEW_NAME)
        made_.emplace_back(record->FileName, record->FileNameLength / sizeof(WCHAR));
      if (record->NextEntryOffset == 0) break;
      offset += record->NextEntryOffset;
    }
    Read();
  }
  wchar_t wide[MAX_PATH] = {};
  // Names are compared without regard to case.
  MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, wide, MAX_PATH);
  for (const std::wstring& made : made_)
    if (_wcsicmp(made.c_str(), wide) == 0) return true;
  return false;
}

}  // namespace e2e
