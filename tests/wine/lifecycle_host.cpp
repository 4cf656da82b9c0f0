// A program of its own on the run time, to watch the lifecycle from inside. Its command line is
// "<scenario> <log path>"; it writes what it sees to the log, one line at a time, so the lines
// written before the process ends are there whatever way it ends.
#include <windows.h>
#include <ole2.h>

#include <cstdint>
#include <string>
#include <utility>

#include "program.h"
#include "properties.h"

namespace {
constexpr std::uint32_t kWindowId = 0x52010002;
constexpr std::uint32_t kUnknownWindowId = 0x52010099;
constexpr ControlRef kEditBox{kWindowId, 0x1601000d};
// The button's centre, in window coordinates: posted presses aim here.
constexpr int kButtonX = 60, kButtonY = 165;

std::string scenario;
std::string logPath;
HWND builtWindow = nullptr;

void Log(const std::string& line) {
  HANDLE file = CreateFileA(logPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const std::string record = line + "\n";
  DWORD written = 0;
  WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
  CloseHandle(file);
}

void ReadCommandLine() {
  std::string line = GetCommandLineA();
  std::size_t at = 0;
  if (!line.empty() && line[0] == '"') {
    at = line.find('"', 1);
    at = at == std::string::npos ? line.size() : at + 1;
  } else {
    at = line.find(' ');
    if (at == std::string::npos) at = line.size();
  }
  while (at < line.size() && line[at] == ' ') ++at;
  const std::size_t space = line.find(' ', at);
  scenario = line.substr(at, space == std::string::npos ? std::string::npos : space - at);
  logPath = space == std::string::npos ? "" : line.substr(space + 1);
}

std::string Quoted(const Text& text) { return text.IsNull() ? "null" : "\"" + std::string(text.c_str()) + "\""; }

// The children in z-order, top first: "left,top" then v (shown) or h (hidden), t for a tab stop.
std::string DescribeChildren(HWND window) {
  std::string described;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT place;
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    if (!described.empty()) described += ' ';
    described += std::to_string(place.left) + "," + std::to_string(place.top);
    described += (style & WS_VISIBLE) ? "v" : "h";
    if (style & WS_TABSTOP) described += "t";
  }
  return described;
}

void PostClick(HWND window) {
  const LPARAM at = MAKELPARAM(kButtonX, kButtonY);
  PostMessageA(window, WM_MOUSEMOVE, 0, at);
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(window, WM_LBUTTONUP, 0, at);
}

// While the window is built: once the edit box exists, a write to it (the edit box's change event)
// and a click on the button (posted, so it arrives while the build still runs).
HHOOK buildHook = nullptr;
LRESULT CALLBACK DuringBuild(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && buildHook) {
    HWND parent = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->hwndParent;
    if (parent && FindWindowExA(parent, nullptr, "Edit", nullptr)) {
      UnhookWindowsHookEx(std::exchange(buildHook, nullptr));
      Log("writing while built");
      WriteProperty(kEditBox, property::kText, kWholeValue, "built");
      PostClick(parent);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool OleStillInitialised() {
  const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (SUCCEEDED(result)) CoUninitialize();
  return result == S_FALSE;
}

void EndRoutineA() {
  Log("end A window=" + std::to_string(IsWindow(builtWindow) ? 1 : 0) +
      " ole=" + std::to_string(OleStillInitialised() ? 1 : 0));
}
void EndRoutineB() { Log("end B"); }

void OnCreated() {
  builtWindow = LoadedWindowHandle(kWindowId);
  Log("created visible=" + std::to_string(IsWindowVisible(builtWindow) ? 1 : 0) +
      " children=" + DescribeChildren(builtWindow));
  if (scenario == "created-destroys") DestroyWindow(builtWindow);
}
void OnWindowEvent3() { Log("event 3"); }
void OnWindowEvent4() { Log("event 4"); }
void OnEditBoxChanged() { Log("changed"); }
void OnButtonClicked() {
  Log("clicked");
  if (scenario == "end-program" || scenario == "build-events") {
    EndProgram(5);
    Log("EndProgram returned");
  }
}

constexpr Skin kNoImages{};
constexpr CaptionStyle kCaption{FontSpec{"宋体", 14}, Rgb{255, 255, 255}, 254};
constexpr SkinnedButtonSettings kButton{"结束", &kNoImages, kCaption};
constexpr SkinnedFrameSettings kFrame{.skin = &kNoImages};
constexpr EditBoxSettings kEdit{
    .text = "C:\\", .readOnly = true, .border = false, .textColour = Rgb{30, 30, 30},
    .backgroundColour = Rgb{243, 243, 243}, .font = FontSpec{"宋体", -16}};
constexpr TransparentLabelSettings kLabel{"生命周期", Rgb{0, 128, 128}, FontSpec{"宋体", -16}};

constexpr EventBinding kWindowEvents[] = {
    {event::kWindowCreated, OnCreated}, {3, OnWindowEvent3}, {4, OnWindowEvent4}, {7}};
constexpr EventBinding kButtonEvents[] = {{event::kClick, OnButtonClicked}, {2}};
constexpr EventBinding kEditEvents[] = {{event::kChange, OnEditBoxChanged}};

// The kinds of the run time, each once, at places that tell them apart.
constexpr ControlDescription kControls[] = {
    {.kind = ControlKind::ZipComponent, .id = 0x16010018, .name = "ZIP压缩1",
     .left = 300, .top = 150, .width = 32, .height = 32, .visible = false},
    {.kind = ControlKind::SkinnedButton, .id = 0x16010010, .name = "按钮",
     .left = 10, .top = 150, .width = 100, .height = 30, .events = kButtonEvents, .button = &kButton},
    {.kind = ControlKind::EditBox, .id = 0x1601000d, .name = "编辑框1",
     .left = 16, .top = 50, .width = 422, .height = 28, .tabStop = true, .events = kEditEvents, .editBox = &kEdit},
    {.kind = ControlKind::TransparentLabel, .id = 0x16010008, .name = "标签",
     .left = 16, .top = 8, .width = 224, .height = 32, .label = &kLabel},
    {.kind = ControlKind::SkinnedFrame, .id = 0x16010009, .name = "窗口EX1",
     .left = 0, .top = 0, .width = 60, .height = 60, .frame = &kFrame},
};
constexpr WindowDescription kWindows[] = {{
    .id = kWindowId, .entryId = 0x06010003, .title = "生命周期", .left = 50, .top = 50,
    .width = 600, .height = 200, .events = kWindowEvents, .controls = kControls}};

// Two entries with one id: the run time must refuse to read it.
constexpr ControlDescription kClashingControls[] = {kControls[0], kControls[0]};
constexpr WindowDescription kBrokenWindows[] = {{
    .id = kWindowId, .entryId = 0x06010003, .title = "生命周期", .left = 50, .top = 50,
    .width = 600, .height = 200, .controls = kClashingControls}};

void InitProgram() { Log("init"); }
}  // namespace

std::span<const WindowDescription> ProgramWindowDescriptions() {
  if (scenario == "broken") return kBrokenWindows;
  return kWindows;
}

int StartProgram() {
  ReadCommandLine();
  RunTimeService(service::kStartUp);
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, current);
  Log(std::string("folder=") + ProgramFolder() + " cwd=" + current);
  InitProgram();
  RunTimeService(service::kRegisterEndRoutine, EndRoutineA);
  RunTimeService(service::kRegisterEndRoutine, EndRoutineA);
  RunTimeService(service::kRegisterEndRoutine, EndRoutineB);
  if (scenario == "unknown-window") {
    LoadStartWindow(kUnknownWindowId);
    Log("LoadStartWindow returned");
  }
  if (scenario != "no-window") {
    if (scenario == "build-events") buildHook = SetWindowsHookExA(WH_CBT, DuringBuild, nullptr, GetCurrentThreadId());
    LoadStartWindow(kWindowId);
    Log("loaded visible=" + std::to_string(IsWindowVisible(builtWindow) ? 1 : 0));
  }
  if (scenario == "running") {
    // Property 8 is what the box shows now, and each write raises the change event once.
    Log("read " + Quoted(ReadProperty(kEditBox, property::kText)));
    SetWindowTextA(FindWindowExA(builtWindow, nullptr, "Edit", nullptr), "D:\\typed");
    Log("read " + Quoted(ReadProperty(kEditBox, property::kText)));
    WriteProperty(kEditBox, property::kText, kWholeValue, "E:\\written");
    Log("read " + Quoted(ReadProperty(kEditBox, property::kText)));
    WriteProperty(kEditBox, property::kText, kWholeValue, nullptr);
    Log("read " + Quoted(ReadProperty(kEditBox, property::kText)));
  }
  if (scenario == "build-events") {
    Log("read " + Quoted(ReadProperty(kEditBox, property::kText)));
    // The same click once the window is up reaches the handler.
    PostClick(builtWindow);
  }
  if (scenario == "fatal-over-window") {
    LoadStartWindow(kUnknownWindowId);
    Log("LoadStartWindow returned");
  }
  RunMessageLoop();
  Log("loop returned");
  return 3;  // not the exit code: that comes with WM_QUIT
}
