// The browse button as a user meets it: the system folder dialog it opens, what that dialog
// blocks while it is up, and the folder it puts into the edit box.
#include <gtest/gtest.h>

#include <algorithm>

#include "driver.h"

namespace {
using e2e::FolderDialog;
using e2e::Installer;

// Centres of the buttons, in window coordinates.
constexpr POINT kInstall{214, 119}, kCancel{332, 119}, kBrowse{479, 64}, kClose{512, 12};
constexpr char kPrompt[] = "请选择安装目录";

// How Wine's folder tree names the way to drive C: (a drive without a label).
const std::vector<std::string> kComputer = {"桌面", "我的电脑"};
const std::vector<std::string> kDriveC = {"桌面", "我的电脑", " (C:)"};

// The tree's way to a folder below C:\ ("C:\a\b" gives the items "a", "b" below the drive).
std::vector<std::string> TreePath(const std::string& folder) {
  std::vector<std::string> path = kDriveC;
  std::size_t start = 3;
  while (start < folder.size()) {
    const std::size_t end = std::min(folder.find('\\', start), folder.size());
    path.push_back(folder.substr(start, end - start));
    start = end + 1;
  }
  return path;
}

class FolderChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateDirectoryA(spaced.c_str(), nullptr);
    CreateDirectoryA(dotted.c_str(), nullptr);
    installer = Installer::Launch(e2e::InstallerUnderTest(), folder.Path());
    ASSERT_NE(installer->Window(), nullptr) << "the installer window never appeared";
  }

  // Clicks the browse button and takes the folder dialog that comes up.
  std::unique_ptr<FolderDialog> Browse() {
    installer->ClickAt(kBrowse.x, kBrowse.y);
    const HWND window = FolderDialog::WaitFor(installer->ProcessId());
    return window ? std::make_unique<FolderDialog>(window) : nullptr;
  }

  // The dialog has closed and the installer window takes input again, as the active window.
  void ExpectWindowBack(const std::string& step) {
    installer->Settle(300);
    EXPECT_TRUE(e2e::WindowsOfProcess(installer->ProcessId(), "#32770").empty())
        << step << ": the folder dialog is still up";
    EXPECT_TRUE(IsWindowEnabled(installer->Window())) << step << ": the installer window stays disabled";
    EXPECT_EQ(e2e::ActiveWindowOfThread(installer->Window()), installer->Window())
        << step << ": the installer window is not active again";
    EXPECT_EQ(GetForegroundWindow(), installer->Window()) << step << ": the foreground went elsewhere";
  }

  e2e::ScratchFolder folder{"browse"};
  const std::string spaced = folder / "目标 文件夹";
  const std::string dotted = folder / "v1.2";
  std::unique_ptr<Installer> installer;
};

// Faults: no prompt or a wrong one; a dialog without owner, or a window left enabled, so the
// buttons behind it still act (cancel or close ending the program under an open dialog, a second
// dialog from the browse button); files offered as if they were folders.
TEST_F(FolderChoice, DialogShowsThePromptAndHoldsTheWindowUntilItCloses) {
  auto dialog = Browse();
  ASSERT_NE(dialog, nullptr) << "no folder dialog after a click on the browse button";
  const std::vector<std::string> texts = dialog->StaticTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), kPrompt), texts.end()) << "the prompt is missing";
  EXPECT_EQ(GetWindow(dialog->Window(), GW_OWNER), installer->Window());
  EXPECT_FALSE(IsWindowEnabled(installer->Window())) << "the installer window takes input under the dialog";

  // The installer lies in the scratch folder: folders only, so the tree shows the subfolders alone.
  std::vector<std::string> listed = dialog->Items(TreePath(folder.Path()));
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"v1.2", "目标 文件夹"}));

  for (POINT button : {kInstall, kBrowse, kCancel, kClose}) {
    installer->ClickAt(button.x, button.y);
    installer->Settle(300);
    ASSERT_TRUE(installer->Running()) << "the button at " << button.x << "," << button.y << " ended the program";
    EXPECT_EQ(e2e::WindowsOfProcess(installer->ProcessId(), "#32770").size(), 1u)
        << "the button at " << button.x << "," << button.y << " opened another dialog";
  }
  EXPECT_EQ(installer->EditText(), "C:\\");

  dialog->ClickButton(IDCANCEL);
  ExpectWindowBack("cancel");
  // Once the dialog is gone the buttons work again.
  installer->ClickAt(kCancel.x, kCancel.y);
  DWORD code = 12345;
  EXPECT_TRUE(installer->WaitForExit(e2e::Patience(10000), code)) << "the cancel button no longer ends the program";
  EXPECT_EQ(code, 0u);
}

// Faults: a path written with a backslash added or removed, a non-ASCII or spaced path garbled;
// a cancelled dialog or an item without a path emptying the box (the next install would go to
// the root of the current drive); a second browse that no longer opens the dialog.
TEST_F(FolderChoice, ChosenFolderReplacesTheTextAndNothingChosenKeepsIt) {
  struct Step {
    const char* what;
    std::vector<std::string> item;  // none: the dialog is cancelled
    std::string expected;
  };
  const Step steps[] = {
      {"a folder with a space and Chinese", TreePath(spaced), spaced},
      {"the computer, which has no path", kComputer, spaced},
      {"the root of drive C:", kDriveC, "C:\\"},
      {"a folder with a dot", TreePath(dotted), dotted},
      {"cancel", {}, dotted},
  };
  for (const Step& step : steps) {
    auto dialog = Browse();
    ASSERT_NE(dialog, nullptr) << step.what << ": no folder dialog";
    if (step.item.empty()) {
      dialog->ClickButton(IDCANCEL);
    } else {
      ASSERT_TRUE(dialog->Choose(step.item)) << step.what << ": not in the folder tree";
      if (dialog->ItemsReadable()) EXPECT_EQ(dialog->Selected(), step.item.back()) << step.what;
      dialog->ClickButton(IDOK);
    }
    ExpectWindowBack(step.what);
    EXPECT_EQ(installer->EditText(), step.expected) << step.what;
  }
}

// Faults: the install going to a folder other than the chosen one (the default C:\ or a stale
// target), a spaced or Chinese path garbled between the dialog, the box and the install sequence.
TEST_F(FolderChoice, ChosenFolderIsWhereTheInstallGoes) {
  // Notepad runs in the installer's folder: closed, with the shortcut and tree, before that goes.
  e2e::InstallCleanUp cleanUp;
  auto dialog = Browse();
  ASSERT_NE(dialog, nullptr) << "no folder dialog";
  ASSERT_TRUE(dialog->Choose(TreePath(spaced)));
  dialog->ClickButton(IDOK);
  ExpectWindowBack("choice");
  ASSERT_EQ(installer->EditText(), spaced);

  installer->ClickAt(kInstall.x, kInstall.y);
  const HWND question = installer->WaitForMessageBox(120000);
  ASSERT_NE(question, nullptr) << "no message box appeared";
  EXPECT_EQ(Installer::ReadMessageBox(question).title, "安装成功");
  for (const std::string& entry : e2e::kInstalledEntries)
    EXPECT_TRUE(e2e::PathExists(spaced + "\\" + entry)) << entry << " not installed in the chosen folder";
  EXPECT_FALSE(e2e::PathExists("C:\\Velkaro")) << "installed into the default folder";
  const std::string program = spaced + "\\Velkaro\\Velkaro.exe";
  const e2e::ShortcutSeen shortcut = e2e::ReadShortcut(e2e::DesktopShortcut());
  EXPECT_EQ(_stricmp(shortcut.path.c_str(), program.c_str()), 0) << shortcut.path;
  // Notepad, slow to show where it runs emulated, is closed by the clean-up once it is up.
  EXPECT_NE(e2e::WaitForWindowTitleContaining("bangzhu.txt", e2e::Patience(20000)), nullptr)
      << "Notepad did not open the help text";

  Installer::Answer(question, IDNO);
  DWORD code = 12345;
  EXPECT_TRUE(installer->WaitForExit(20000, code)) << "the installer did not end after No";
  EXPECT_EQ(code, 0u);
}
}  // namespace
