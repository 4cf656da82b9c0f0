// The installer window as a user meets it: its place and look, its keys and its buttons.
#include <gtest/gtest.h>

#include "driver.h"

namespace {
using e2e::Installer;

// Centres of the buttons, in window coordinates.
constexpr POINT kInstall{214, 119}, kCancel{332, 119}, kBrowse{479, 64}, kClose{512, 12};
constexpr POINT kFrameBackground{400, 20}, kEditBox{100, 64};

class InstallerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    installer = Installer::Launch(e2e::InstallerUnderTest(), folder.Path());
    ASSERT_NE(installer->Window(), nullptr) << "the installer window never appeared";
  }
  DWORD ExitCode(DWORD milliseconds = 10000) {
    DWORD code = 12345;
    EXPECT_TRUE(installer->WaitForExit(milliseconds, code)) << "the installer is still running";
    return code;
  }
  e2e::ScratchFolder folder{"window"};
  std::unique_ptr<Installer> installer;
};

TEST_F(InstallerWindow, OpensCentredWithoutSystemFrame) {
  RECT outer;
  GetWindowRect(installer->Window(), &outer);
  EXPECT_EQ(outer.right - outer.left, 534);
  EXPECT_EQ(outer.bottom - outer.top, 154);
  EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - 534) / 2);
  EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - 154) / 2);
  const LONG style = GetWindowLongA(installer->Window(), GWL_STYLE);
  EXPECT_EQ(style & WS_CAPTION, 0) << "a system caption is drawn";
  EXPECT_EQ(style & (WS_THICKFRAME | WS_SYSMENU), 0);
  RECT client;
  GetClientRect(installer->Window(), &client);
  EXPECT_EQ(client.right, 534) << "the whole window must be client area";
  EXPECT_EQ(client.bottom, 154);
  EXPECT_EQ(GetParent(installer->Window()), nullptr);
}

TEST_F(InstallerWindow, EditBoxStartsWithTheDefaultFolderAndTakesNoTyping) {
  EXPECT_EQ(installer->EditText(), "C:\\");
  EXPECT_TRUE(GetWindowLongA(installer->EditBox(), GWL_STYLE) & ES_READONLY);
  installer->ClickAt(kEditBox.x, kEditBox.y);
  installer->Key('X');
  installer->Key(VK_BACK);
  installer->Key(VK_DELETE);
  EXPECT_EQ(installer->EditText(), "C:\\");
  EXPECT_TRUE(installer->Running());
}

TEST_F(InstallerWindow, EscapeClosesWithExitCodeZero) {
  installer->Focus();
  installer->Key(VK_ESCAPE);
  EXPECT_EQ(ExitCode(), 0u);
}

TEST_F(InstallerWindow, EscapeInTheEditBoxClosesToo) {
  installer->ClickAt(kEditBox.x, kEditBox.y);
  installer->Key(VK_ESCAPE);
  EXPECT_EQ(ExitCode(), 0u);
}

TEST_F(InstallerWindow, KeysOtherThanPlainEscapeDoNothing) {
  installer->Focus();
  installer->Key(VK_ESCAPE, {VK_SHIFT});
  installer->Key(VK_ESCAPE, {VK_CONTROL});
  installer->Key(VK_RETURN);
  installer->Key(VK_SPACE);
  installer->Key(VK_TAB);
  installer->Settle(300);
  EXPECT_TRUE(installer->Running());
  EXPECT_EQ(e2e::WindowsOfProcess(installer->ProcessId(), "#32770").size(), 0u) << "a key clicked a button";
}

TEST_F(InstallerWindow, CloseAndCancelButtonsEndWithZero) {
  for (POINT button : {kClose, kCancel}) {
    if (!installer->Running()) installer = Installer::Launch(e2e::InstallerUnderTest(), folder.Path());
    installer->ClickAt(button.x, button.y);
    EXPECT_EQ(ExitCode(), 0u) << "button at " << button.x << "," << button.y;
  }
}

TEST_F(InstallerWindow, PressAndReleaseOnDifferentPlacesClickNothing) {
  installer->MoveTo(kCancel.x, kCancel.y);
  installer->Press();
  installer->MoveTo(kInstall.x, kInstall.y);
  installer->Release();
  installer->MoveTo(kFrameBackground.x, kFrameBackground.y);
  installer->Press();
  installer->MoveTo(kClose.x, kClose.y);
  installer->Release();
  // Leaving the skinned surface forgets the press.
  installer->MoveTo(kCancel.x, kCancel.y);
  installer->Press();
  installer->MoveTo(kEditBox.x, kEditBox.y);
  installer->Settle(300);
  installer->MoveTo(kCancel.x, kCancel.y);
  installer->Release();
  // The right button never clicks.
  installer->MoveTo(kClose.x, kClose.y);
  installer->PressRight();
  installer->ReleaseRight();
  installer->Settle(300);
  EXPECT_TRUE(installer->Running());
}

TEST_F(InstallerWindow, PressMovedOffAndBackStillClicks) {
  installer->MoveTo(kCancel.x, kCancel.y);
  installer->Press();
  installer->MoveTo(kFrameBackground.x, kFrameBackground.y);
  installer->MoveTo(kCancel.x, kCancel.y);
  installer->Release();
  EXPECT_EQ(ExitCode(), 0u);
}

TEST_F(InstallerWindow, DraggingDoesNotMoveTheWindow) {
  RECT before, after;
  GetWindowRect(installer->Window(), &before);
  installer->MoveTo(kFrameBackground.x, kFrameBackground.y);
  installer->Press();
  installer->MoveTo(kFrameBackground.x + 60, kFrameBackground.y + 40);
  installer->Release();
  installer->MoveTo(2, 2);
  installer->Press();
  installer->MoveTo(30, 30);
  installer->Release();
  GetWindowRect(installer->Window(), &after);
  EXPECT_TRUE(EqualRect(&before, &after));
}
}  // namespace
