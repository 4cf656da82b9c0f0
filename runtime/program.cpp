#include "program.h"

#include <ole2.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "../skin/kit.h"
#include "window.h"

namespace {
constexpr int kNotifyStart = 1;
constexpr int kNotifyEnd = 6;

struct RunTime {
  bool started = false;
  bool oleInitialized = false;
  bool shutDown = false;
  bool suppressedForGood = false;
  bool loopEntered = false;
  int suppression = 0;
  int quitCode = 0;
  DWORD guiThread = 0;
  HWND hiddenWindow = nullptr;
  char folder[MAX_PATH] = {};
  std::vector<EndRoutine> endRoutines;
  std::span<const WindowDescription> descriptions;
  std::vector<std::unique_ptr<LoadedWindow>> windows;
};

RunTime& State() {
  static RunTime runTime;
  return runTime;
}

// The five support libraries, told in this order that the program starts and ends.
void NoNotification(int) {}
using Notify = void (*)(int);
constexpr Notify kSupportLibraries[] = {
    NoNotification,  // core operations
    SkinKitNotify,   // skinned-control kit
    NoNotification,  // transparent label
    NoNotification,  // shell operations
    NoNotification,  // ZIP component
};

void NotifySupportLibraries(int notification) {
  for (Notify notify : kSupportLibraries) notify(notification);
}

void DetermineProgramFolder(char (&folder)[MAX_PATH]) {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  const std::string found = FolderOfModulePath(path, IsAnsiLeadByte);
  std::memcpy(folder, found.c_str(), found.size() + 1);
}

LRESULT CALLBACK HiddenProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateHiddenWindow() {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = HiddenProcedure;
  windowClass.hInstance = ProgramInstance();
  windowClass.lpszClassName = "VisualRunTimeHidden";
  RegisterClassA(&windowClass);
  return CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                         ProgramInstance(), nullptr);
}

// Posted and sent messages already waiting, handled with their events dropped.
void PumpWaitingMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

bool AnyLoadedWindowAlive() {
  return std::any_of(State().windows.begin(), State().windows.end(),
                     [](const std::unique_ptr<LoadedWindow>& window) { return window->Alive(); });
}

// Esc without Ctrl, Shift or Alt closes the loaded window it was meant for, before the focus sees it.
bool PreTranslateKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != VK_ESCAPE) return false;
  if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_MENU) < 0) return false;
  LoadedWindow* window = LoadedWindowContaining(message.hwnd);
  if (!window || !window->Description().escapeCloses) return false;
  if (message.hwnd != window->Handle()) {
    const LRESULT code = SendMessageA(message.hwnd, WM_GETDLGCODE, VK_ESCAPE, reinterpret_cast<LPARAM>(&message));
    if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
  }
  SendMessageA(window->Handle(), WM_CLOSE, 0, 0);
  return true;
}

void Shutdown() {
  RunTime& runTime = State();
  if (runTime.shutDown) return;
  runTime.shutDown = true;
  runTime.suppressedForGood = true;
  // Windows and controls go first, with no event delivered for them.
  for (auto& window : runTime.windows) window->Destroy();
  runTime.windows.clear();
  runTime.descriptions = {};
  const std::vector<EndRoutine> routines = std::move(runTime.endRoutines);
  runTime.endRoutines.clear();
  for (EndRoutine routine : routines) routine();
  if (runTime.started) NotifySupportLibraries(kNotifyEnd);
  if (runTime.hiddenWindow) DestroyWindow(std::exchange(runTime.hiddenWindow, nullptr));
  if (runTime.oleInitialized) {
    runTime.oleInitialized = false;
    OleUninitialize();
  }
}

// The host's part of the program's end: the shutdown, also run again by static clean-up.
struct ShutdownAtExit {
  ShutdownAtExit() { State(); }  // so the state outlives this object at exit
  ~ShutdownAtExit() { Shutdown(); }
} shutdownAtExit;
}  // namespace

HINSTANCE ProgramInstance() { return GetModuleHandleA(nullptr); }
const char* ProgramFolder() { return State().folder; }

void RunTimeService(int service, EndRoutine routine) {
  RunTime& runTime = State();
  switch (service) {
    case service::kStartUp: {
      if (runTime.started) return;
      if (!runTime.oleInitialized) runTime.oleInitialized = SUCCEEDED(OleInitialize(nullptr));
      DetermineProgramFolder(runTime.folder);
      SetCurrentDirectoryA(runTime.folder);
      runTime.hiddenWindow = CreateHiddenWindow();
      runTime.guiThread = GetCurrentThreadId();
      runTime.started = true;
      NotifySupportLibraries(kNotifyStart);
      LoadedWindow::RegisterClasses();
      const std::span<const WindowDescription> descriptions = ProgramWindowDescriptions();
      if (ValidateDescriptions(descriptions) != nullptr) FatalError("载入窗口模板数据段出错!");
      runTime.descriptions = descriptions;
      return;
    }
    case service::kRegisterEndRoutine:
      if (routine && std::find(runTime.endRoutines.begin(), runTime.endRoutines.end(), routine) ==
                         runTime.endRoutines.end())
        runTime.endRoutines.push_back(routine);
      return;
    default:
      return;
  }
}

void LoadStartWindow(std::uint32_t windowId) {
  RunTime& runTime = State();
  const WindowDescription* description = FindWindowDescription(runTime.descriptions, windowId);
  if (!description) FatalError("载入启动窗口失败");
  PumpWaitingMessages();
  auto window = std::make_unique<LoadedWindow>(*description);
  LoadedWindow& loaded = *window;
  runTime.windows.push_back(std::move(window));
  bool built;
  {
    EventSuppression building;
    built = loaded.Build();
    PumpWaitingMessages();
  }
  if (!built) FatalError("载入启动窗口失败");
  // The created event, then the window's two follow-up events; a handler may destroy the window.
  RaiseEvent(description->id, description->entryId, event::kWindowCreated);
  for (int followUp : {event::kWindowAfterCreated, event::kWindowBeforeShown})
    if (loaded.Alive()) RaiseEvent(description->id, description->entryId, followUp);
  if (loaded.Alive()) loaded.Show();
}

void RunMessageLoop() {
  RunTime& runTime = State();
  runTime.loopEntered = true;
  if (!AnyLoadedWindowAlive()) return;
  MSG message;
  BOOL got;
  while ((got = GetMessageA(&message, nullptr, 0, 0)) != 0 && got != -1) {
    if (PreTranslateKey(message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  // The code that came with WM_QUIT is the program's exit code.
  if (got == 0) runTime.quitCode = static_cast<int>(message.wParam);
}

void EndProgram(int exitCode) {
  Shutdown();
  ExitProcess(static_cast<UINT>(exitCode));
}

void FatalError(const char* message, int errorNumber) {
  State().suppressedForGood = true;
  MessageBoxA(nullptr, FatalErrorText(message, errorNumber).c_str(), "错误", MB_ICONERROR);
  State().endRoutines.clear();
  EndProgram(-1);
}

EventSuppression::EventSuppression() { ++State().suppression; }
EventSuppression::~EventSuppression() { --State().suppression; }
bool EventsSuppressed() { return State().suppressedForGood || State().suppression > 0; }

bool RaiseEvent(std::uint32_t windowId, std::uint32_t controlId, int eventNumber, int argument) {
  if (EventsSuppressed()) return true;
  const WindowDescription* window = FindWindowDescription(State().descriptions, windowId);
  if (!window) FatalError("未找到引发事件的窗口");
  std::span<const EventBinding> events = window->events;
  if (controlId != window->entryId) {
    const auto control = std::find_if(window->controls.begin(), window->controls.end(),
                                      [controlId](const ControlDescription& c) { return c.id == controlId; });
    if (control == window->controls.end()) FatalError("未找到引发事件的窗口组件");
    events = control->events;
  }
  for (const EventBinding& binding : events) {
    if (binding.event != eventNumber) continue;
    if (binding.logicalHandler) return binding.logicalHandler(argument);
    if (binding.handler) binding.handler();  // an entry that names no routine binds nothing
    return true;
  }
  return true;
}

void DiscardQueuedMouseInput() {
  MSG message;
  while (PeekMessageA(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
  }
}

HWND LoadedWindowHandle(std::uint32_t windowId) {
  for (const auto& window : State().windows)
    if (window->Alive() && window->Description().id == windowId) return window->Handle();
  return nullptr;
}

void ForEachLoadedWindow(void (*visit)(HWND, void*), void* context) {
  for (const auto& window : State().windows)
    if (window->Alive()) visit(window->Handle(), context);
}

LoadedWindow* LoadedWindowContaining(HWND handle) {
  for (const auto& window : State().windows) {
    if (!window->Alive()) continue;
    if (window->Handle() == handle || IsChild(window->Handle(), handle)) return window.get();
  }
  return nullptr;
}

Control& ResolveControl(std::uint32_t windowId, std::uint32_t controlId) {
  for (const auto& window : State().windows) {
    if (!window->Alive() || window->Description().id != windowId) continue;
    if (Control* control = window->FindControl(controlId)) return *control;
  }
  FatalError("指定窗口或窗口组件不存在或尚未载入");
}

void OnLoadedWindowGone() {
  if (State().loopEntered && !State().shutDown && !AnyLoadedWindowAlive()) PostQuitMessage(0);
}

void RunTimeShutdown() { Shutdown(); }
int RunTimeExitCode() { return State().quitCode; }
