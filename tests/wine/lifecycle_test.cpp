// The run time's lifecycle seen from outside: a host program of its own on the run time
// (lifecycle_host.cpp) runs one scenario per process and logs what it sees; this test starts it,
// drives it as a user or the system would, answers its boxes and checks the log and exit code.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "driver.h"
#include "text.h"

namespace {
using e2e::Installer;

constexpr char kTitle[] = "生命周期";
constexpr char kFatalTitle[] = "错误";
constexpr POINT kButton{60, 165};

std::string HostProgram() {
  std::string path = std::string("Z:") + VELKARO_LIFECYCLE_HOST;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

void RealClick(HWND window, POINT at) {
  ClientToScreen(window, &at);
  SetCursorPos(at.x, at.y);
  INPUT inputs[3] = {};
  const DWORD flags[3] = {MOUSEEVENTF_MOVE, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
  for (int i = 0; i < 3; ++i) {
    inputs[i].type = INPUT_MOUSE;
    inputs[i].mi.dwFlags = flags[i];
  }
  for (INPUT& input : inputs) {
    SendInput(1, &input, sizeof input);
    Sleep(100);
  }
}

// One run of the host: copied to a folder, started from another working folder.
class HostRun {
 public:
  HostRun(const std::string& folder, const std::string& scenario, const std::string& fileName = "lifecycle_host.exe",
          const std::string& workingFolder = "C:\\windows")
      : program_(folder + "\\" + fileName), log_(folder + "\\lifecycle.log") {
    DeleteFileA(log_.c_str());
    EXPECT_TRUE(CopyFileA(HostProgram().c_str(), program_.c_str(), FALSE)) << program_;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    std::string commandLine = "\"" + program_ + "\" " + scenario + " " + log_;
    if (!CreateProcessA(program_.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workingFolder.c_str(), &startup, &info)) {
      ADD_FAILURE() << "cannot start " << program_;
      return;
    }
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    processId_ = info.dwProcessId;
  }
  ~HostRun() {
    if (process_) {
      if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) TerminateProcess(process_, 99);
      WaitForSingleObject(process_, 5000);
      CloseHandle(process_);
    }
    DeleteFileA(program_.c_str());
  }

  // The host's window once it is visible and its thread has reached the message loop.
  HWND WaitForWindow() const {
    const ULONGLONG deadline = GetTickCount64() + 30000;
    while (GetTickCount64() < deadline) {
      for (HWND window : e2e::WindowsOfProcess(processId_))
        if (e2e::WindowText(window) == kTitle) {
          DWORD_PTR ignored;
          SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
          return window;
        }
      if (WaitForSingleObject(process_, 50) == WAIT_OBJECT_0) break;
    }
    return nullptr;
  }

  // The message box of the host, once it is up; null after the timeout or when the host is gone.
  HWND WaitForBox() const {
    const ULONGLONG deadline = GetTickCount64() + 30000;
    while (GetTickCount64() < deadline) {
      const std::vector<HWND> boxes = e2e::WindowsOfProcess(processId_, "#32770");
      if (!boxes.empty()) {
        Sleep(200);
        return boxes.front();
      }
      if (WaitForSingleObject(process_, 50) == WAIT_OBJECT_0) break;
    }
    return nullptr;
  }

  DWORD ExitCode() const {
    DWORD code = 12345;
    if (!process_ || WaitForSingleObject(process_, 30000) != WAIT_OBJECT_0) {
      ADD_FAILURE() << "the host is still running";
      return code;
    }
    GetExitCodeProcess(process_, &code);
    return code;
  }
  std::vector<std::string> Log() const { return Lines(e2e::ReadWholeFile(log_)); }

 private:
  std::string program_, log_;
  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
};

// What the host's window holds when its created event runs, in z-order from the top: the ZIP
// component, the button, the edit box (shown, the only tab stop), the label (shown), the frame.
const std::string kCreated = "created visible=0 children=300,150h 10,150h 16,50vt 16,8v 0,0h";
const std::vector<std::string> kShown = {kCreated, "event 3", "event 4", "loaded visible=1"};
// The end routine A was registered twice and B once; A finds the window gone and OLE still up.
const std::vector<std::string> kEnd = {"end A window=0 ole=1", "end B"};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> joined;
  for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

enum class Ending { Itself, CloseRequest, ClickButton, FatalBox, ClickThenFatalBox };

struct Scenario {
  const char* name;
  Ending ending;
  const char* fatalMessage;  // for the fatal box
  std::vector<std::string> logAfterInit;
  DWORD exitCode;
  const char* fault;
};

class Lifecycle : public ::testing::Test {
 protected:
  e2e::ScratchFolder folder{"lifecycle"};
};

TEST_F(Lifecycle, EachWayOfEndingRunsTheEndRoutinesAsOwed) {
  const Scenario scenarios[] = {
      {"no-window", Ending::Itself, nullptr, Join({{"loop returned"}, kEnd}), 0,
       "the message loop waits although no window exists, or the end routine runs twice or never"},
      {"running", Ending::CloseRequest, nullptr,
       Join({kShown,
             {"read \"C:\\\"", "read \"D:\\typed\"", "changed", "read \"E:\\written\"", "changed", "read null",
              "loop returned"},
             kEnd}),
       0,
       "property 8 is read from a stored copy, a write raises no or two change events, or the loss of the last "
       "window does not end the loop with 0 and run the end routines once"},
      {"end-program", Ending::ClickButton, nullptr, Join({kShown, {"clicked"}, kEnd}), 5,
       "EndProgram returns, loses its exit code, or calls an end routine twice or before the window is gone"},
      {"created-destroys", Ending::Itself, nullptr, {kCreated, "loaded visible=0", "loop returned", "end A window=0 ole=1", "end B"}, 0,
       "events 3 and 4 or the show reach a window that its created event destroyed"},
      {"build-events", Ending::Itself, nullptr,
       Join({{"writing while built"}, kShown, {"read \"built\"", "clicked"}, kEnd}), 5,
       "an event raised while the window is built reaches a handler"},
      {"unknown-window", Ending::FatalBox, "载入启动窗口失败", {}, 0xFFFFFFFF,
       "an unknown window id does not give the fatal report, or the end routine runs after it"},
      {"fatal-over-window", Ending::ClickThenFatalBox, "载入启动窗口失败", kShown, 0xFFFFFFFF,
       "a click while the fatal box is up reaches a handler, or the end routine runs after the report"},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    HostRun host(folder.Path(), s.name);
    if (s.ending == Ending::CloseRequest || s.ending == Ending::ClickButton || s.ending == Ending::ClickThenFatalBox) {
      HWND window = host.WaitForWindow();
      ASSERT_NE(window, nullptr) << "the window never appeared";
      if (s.ending == Ending::CloseRequest) PostMessageA(window, WM_CLOSE, 0, 0);
      if (s.ending == Ending::ClickButton) RealClick(window, kButton);
      if (s.ending == Ending::ClickThenFatalBox) {
        HWND box = host.WaitForBox();
        ASSERT_NE(box, nullptr);
        RealClick(window, kButton);
        Sleep(300);
        Installer::Answer(box, IDOK);
      }
    }
    if (s.ending == Ending::FatalBox) {
      HWND box = host.WaitForBox();
      ASSERT_NE(box, nullptr) << "no fatal box";
      const e2e::MessageBoxSeen seen = Installer::ReadMessageBox(box);
      EXPECT_EQ(seen.title, kFatalTitle);
      EXPECT_EQ(seen.text, std::string("运行时出错!\r\n\r\n错误信息：") + s.fatalMessage + "\r\n");
      EXPECT_TRUE(seen.errorIcon);
      EXPECT_EQ(seen.buttons, std::vector<int>{IDOK});
      EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr) << "the fatal box has an owner";
      Installer::Answer(box, IDOK);
    }
    EXPECT_EQ(host.ExitCode(), s.exitCode) << s.fault;
    std::vector<std::string> log = host.Log();
    ASSERT_GE(log.size(), 2u) << s.fault;
    EXPECT_EQ(log[1], "init");
    log.erase(log.begin(), log.begin() + 2);
    EXPECT_EQ(log, s.logAfterInit) << s.fault;
  }
}

TEST_F(Lifecycle, BrokenDescriptionsGiveTheFatalReportBeforeAnythingRuns) {
  HostRun host(folder.Path(), "broken");
  HWND box = host.WaitForBox();
  ASSERT_NE(box, nullptr) << "a broken description was taken";
  const e2e::MessageBoxSeen seen = Installer::ReadMessageBox(box);
  EXPECT_EQ(seen.title, kFatalTitle);
  EXPECT_EQ(seen.text, "运行时出错!\r\n\r\n错误信息：载入窗口模板数据段出错!\r\n");
  EXPECT_TRUE(seen.errorIcon);
  Installer::Answer(box, IDOK);
  EXPECT_EQ(host.ExitCode(), 0xFFFFFFFFu);
  EXPECT_EQ(host.Log(), std::vector<std::string>{}) << "the start routine went on after the report";
}

// Started with another working folder, the program's folder becomes the current directory; the
// text handed over is the folder without its backslash, the bare drive for a drive's root.
TEST_F(Lifecycle, TheProgramsFolderBecomesTheCurrentDirectory) {
  const std::string rootName = "lifecycle_host-" + std::to_string(GetCurrentProcessId()) + ".exe";
  struct Case { std::string folder, fileName, expectedFolder, expectedCwd; };
  const Case cases[] = {
      {folder.Path(), "lifecycle_host.exe", folder.Path(), folder.Path()},
      // 淺 is 0x9C 0x5C in code page 936: its trail byte is no backslash.
      {folder.Path(), "宿主淺.exe", folder.Path(), folder.Path()},
      {"C:", rootName, "C:", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    {
      HostRun host(c.folder, "no-window", c.fileName, "C:\\windows\\system32");
      EXPECT_EQ(host.ExitCode(), 0u);
      const std::vector<std::string> log = host.Log();
      ASSERT_FALSE(log.empty());
      const std::string expected = "folder=" + c.expectedFolder + " cwd=" + c.expectedCwd;
      if (c.expectedCwd.empty())
        EXPECT_EQ(log[0].substr(0, log[0].find(" cwd=")), "folder=" + c.expectedFolder);
      else
        EXPECT_EQ(log[0], expected);
    }
    DeleteFileA((c.folder + "\\lifecycle.log").c_str());
  }
}

TEST(ProgramFolder, CutsAtTheLastBackslashThatIsOne) {
  const auto gbkLead = [](unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; };
  struct Case { const char* path; const char* folder; };
  const Case cases[] = {
      {"C:\\Downloads\\setup.exe", "C:\\Downloads"},
      {"C:\\setup.exe", "C:"},
      {"D:\\a b.c\\d\\x.exe", "D:\\a b.c\\d"},
      {"C:\\下载\\安装\x9C\\.exe", "C:\\下载"},  // the trail byte 0x5C of 0x9C 0x5C
      {"C:\\\x80\\x.exe", "C:\\\x80"},           // 0x80 is no lead byte
      {"\\\\server\\share\\x.exe", "\\\\server\\share"},
      {"setup.exe", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FolderOfModulePath(c.path, gbkLead), c.folder) << c.path;
}
}  // namespace
