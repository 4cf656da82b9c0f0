// The run time's folder dialog over more windows than the installer has: which windows it
// blocks, what state each gets back, and what the files flag lists. The test program is itself
// a program on the run time, with three windows loaded from its own descriptions.
#include <gtest/gtest.h>

#include <algorithm>

#include "description.h"
#include "driver.h"
#include "program.h"
#include "shell_ops.h"

namespace {
constexpr WindowDescription kWindows[] = {
    {.id = 0x52010101, .entryId = 0x16010101, .title = "first", .left = 0, .top = 0, .width = 200, .height = 120},
    {.id = 0x52010102, .entryId = 0x16010102, .title = "second", .left = 0, .top = 0, .width = 200, .height = 120},
    {.id = 0x52010103, .entryId = 0x16010103, .title = "third", .left = 0, .top = 0, .width = 200, .height = 120},
};
}  // namespace

std::span<const WindowDescription> ProgramWindowDescriptions() { return kWindows; }

namespace {
using e2e::FolderDialog;

// What the other thread saw while the dialog was up, and how it ended the dialog.
struct DialogVisit {
  std::vector<std::string> pathToShow;  // the tree's way to the folder whose items are listed
  std::vector<std::string> listed;
  HWND owner = nullptr;
  std::vector<bool> enabledMeanwhile;
  bool seen = false;
};

HWND Loaded(std::size_t index) { return LoadedWindowHandle(kWindows[index].id); }

DWORD WINAPI VisitDialog(void* context) {
  auto* visit = static_cast<DialogVisit*>(context);
  const HWND window = FolderDialog::WaitFor(GetCurrentProcessId());
  if (!window) return 0;
  FolderDialog dialog(window);
  visit->seen = true;
  visit->owner = GetWindow(window, GW_OWNER);
  for (std::size_t i = 0; i < std::size(kWindows); ++i) visit->enabledMeanwhile.push_back(IsWindowEnabled(Loaded(i)));
  visit->listed = dialog.Items(visit->pathToShow);
  std::sort(visit->listed.begin(), visit->listed.end());
  dialog.ClickButton(IDCANCEL);
  return 0;
}

// Shows the dialog from this (the GUI) thread while another thread looks at it and cancels it.
Text BrowseWhileVisited(DialogVisit& visit, bool includeFiles) {
  const HANDLE visitor = CreateThread(nullptr, 0, VisitDialog, &visit, 0, nullptr);
  Text chosen = BrowseForFolder("choose", includeFiles);
  WaitForSingleObject(visitor, 30000);
  CloseHandle(visitor);
  return chosen;
}

class LoadedWindows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RunTimeService(service::kStartUp);
    for (const WindowDescription& window : kWindows) LoadStartWindow(window.id);
  }
  void SetUp() override {
    for (std::size_t i = 0; i < std::size(kWindows); ++i) ASSERT_NE(Loaded(i), nullptr);
    CreateDirectoryA(folder.operator/("sub").c_str(), nullptr);
    CloseHandle(CreateFileA(folder.operator/("file.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  }
  e2e::ScratchFolder folder{"browse-run-time"};
};

// Faults: windows other than the owner left taking input under the dialog; a window that was
// disabled before enabled afterwards, or one enabled before left disabled; the activation not
// given back to the window that had it.
TEST_F(LoadedWindows, EveryLoadedWindowIsHeldAndGetsItsOwnStateBack) {
  EnableWindow(Loaded(2), FALSE);
  SetForegroundWindow(Loaded(1));
  SetActiveWindow(Loaded(1));
  ASSERT_EQ(GetActiveWindow(), Loaded(1));

  DialogVisit visit;
  const Text chosen = BrowseWhileVisited(visit, false);
  ASSERT_TRUE(visit.seen) << "no folder dialog";
  EXPECT_TRUE(chosen.IsNull()) << "a cancelled dialog gave " << chosen.c_str();
  EXPECT_EQ(visit.owner, Loaded(1)) << "the owner is not the active window";
  EXPECT_EQ(visit.enabledMeanwhile, (std::vector<bool>{false, false, false}));

  EXPECT_TRUE(IsWindowEnabled(Loaded(0)));
  EXPECT_TRUE(IsWindowEnabled(Loaded(1)));
  EXPECT_FALSE(IsWindowEnabled(Loaded(2))) << "a window disabled before the dialog came back enabled";
  EXPECT_EQ(GetActiveWindow(), Loaded(1));
  EXPECT_EQ(GetForegroundWindow(), Loaded(1));
  EnableWindow(Loaded(2), TRUE);
}

// A window of another thread that holds the foreground, so this thread has no active window.
DWORD WINAPI RunForeignWindow(void* context) {
  auto* window = static_cast<HWND*>(context);
  *window = CreateWindowA("STATIC", "foreign", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 200, 120, nullptr,
                          nullptr, nullptr, nullptr);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}

// Faults: the owner taken from the foreground window (another thread's) rather than this
// thread's active window; the foreground not back where it was once the dialog has closed.
TEST_F(LoadedWindows, WithoutActiveWindowTheDialogHasNoOwnerAndTheForegroundReturns) {
  HWND foreign = nullptr;
  DWORD threadId = 0;
  const HANDLE thread = CreateThread(nullptr, 0, RunForeignWindow, &foreign, 0, &threadId);
  while (!foreign) Sleep(20);
  SetForegroundWindow(foreign);
  SetActiveWindow(nullptr);
  Sleep(300);
  ASSERT_EQ(GetForegroundWindow(), foreign);
  ASSERT_EQ(GetActiveWindow(), nullptr);

  DialogVisit visit;
  BrowseWhileVisited(visit, false);
  ASSERT_TRUE(visit.seen) << "no folder dialog";
  EXPECT_EQ(visit.owner, nullptr);
  EXPECT_EQ(visit.enabledMeanwhile, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(GetForegroundWindow(), foreign);
  for (std::size_t i = 0; i < std::size(kWindows); ++i) EXPECT_TRUE(IsWindowEnabled(Loaded(i)));

  PostMessageA(foreign, WM_CLOSE, 0, 0);
  PostThreadMessageA(threadId, WM_QUIT, 0, 0);
  WaitForSingleObject(thread, 5000);
  CloseHandle(thread);
}

// Faults: the files flag ignored, or files offered when only folders are asked for.
TEST_F(LoadedWindows, FilesAreListedOnlyWhenAskedFor) {
  struct Case {
    bool includeFiles;
    std::vector<std::string> listed;
  };
  for (const Case& row : {Case{false, {"sub"}}, Case{true, {"file.txt", "sub"}}}) {
    DialogVisit visit;
    visit.pathToShow = {"桌面", "我的电脑", " (C:)", "e2e", folder.Path().substr(sizeof "C:\\e2e\\" - 1)};
    BrowseWhileVisited(visit, row.includeFiles);
    ASSERT_TRUE(visit.seen) << "no folder dialog";
    EXPECT_EQ(visit.listed, row.listed) << "files asked for: " << row.includeFiles;
  }
}
}  // namespace
