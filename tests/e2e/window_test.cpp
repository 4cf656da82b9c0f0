// The installer window as a user meets it: its place and look, its keys and its buttons.
#include <gtest/gtest.h>

#include "driver.h"

namespace {
using e2e::Installer;

// Centres of the buttons, in window coordinates.
constexpr POINT kInstall{214, 119}, kCancel{332, 119}, kBrowse{479, 64}, kClose{512, 12};
constexpr POINT kFrameBackground{400, 20}, kEditBox{100, 64};

// Each test starts its own installer in a fresh scratch folder; since members are destroyed in
// reverse order of declaration, installer goes before folder.
class InstallerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    installer = Installer::Launch(e2e::InstallerUnderTest(), folder.Path());
    ASSERT_NE(installer->Window(), nullptr) << "the installer window never appeared";
  }
  // The code starts at 12345, a value no test expects, so a wait that ends without setting it
  // cannot pass for exit code 0; the wait is scaled by e2e::Patience like the other timeouts.
  DWORD ExitCode(DWORD milliseconds = 10000) {
    DWORD code = 12345;
    EXPECT_TRUE(installer->WaitForExit(e2e::Patience(milliseconds), code)) << "the installer is still running";
    return code;
  }
  // What a click wrongly raised would have started: the question box or the folder dialog, or the
  // install sequence's d.zip beside the installer (removed again before the question).
  void ExpectNothingClicked(e2e::FolderWatch& installerFolder) {
    // The settle comes first, so that a click handled late still shows up before the checks run.
    installer->Settle(300);
    EXPECT_TRUE(installer->Running());
    // "#32770" is the dialog window class, which both a message box and the folder dialog use, so
    // one count covers both.
    EXPECT_EQ(e2e::WindowsOfProcess(installer->ProcessId(), "#32770").size(), 0u)
        << "a message box or dialog of the installer opened";
    EXPECT_FALSE(installerFolder.Made("d.zip")) << "the install sequence started";
  }
  e2e::ScratchFolder folder{"window"};
  std::unique_ptr<Installer> installer;
};

TEST_F(InstallerWindow, OpensCentredWithoutSystemFrame) {
  RECT outer;
  GetWindowRect(installer->Window(), &outer);
  EXPECT_EQ(outer.right - outer.left, 534);
  EXPECT_EQ(outer.bottom - outer.top, 154);
  // Centring uses integer division: on a 1024 by 768 screen the window stands at (1024 - 534) / 2
  // = 245 and (768 - 154) / 2 = 307.
  EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - 534) / 2);
  EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - 154) / 2);
  const LONG style = GetWindowLongA(installer->Window(), GWL_STYLE);
  EXPECT_EQ(style & WS_CAPTION, 0) << "a system caption is drawn";
  EXPECT_EQ(style & (WS_THICKFRAME | WS_SYSMENU), 0);
  RECT client;
  GetClientRect(installer->Window(), &client);
  // A client area as large as the window rectangle means no nonclient frame of any width.
  EXPECT_EQ(client.right, 534) << "the whole window must be client area";
  EXPECT_EQ(client.bottom, 154);
  EXPECT_EQ(GetParent(installer->Window()), nullptr);
}

TEST_F(InstallerWindow, EditBoxStartsWithTheDefaultFolderAndTakesNoTyping) {
  EXPECT_EQ(installer->EditText(), "C:\\");
  EXPECT_TRUE(GetWindowLongA(installer->EditBox(), GWL_STYLE) & ES_READONLY);
  // A read-only edit box still takes the focus on a click, so the keys below reach it, and none of
  // them may change the text.
  installer->ClickAt(kEditBox.x, kEditBox.y);
  installer->Key('X');
  installer->Key(VK_BACK);
  installer->Key(VK_DELETE);
  EXPECT_EQ(installer->EditText(), "C:\\");
  EXPECT_TRUE(installer->Running());
}

TEST_F(InstallerWindow, EscapeClosesWithExitCodeZero) {
  // The focus is taken first so the key goes to the installer, not to whatever window was in
  // front.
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
  // A modified Escape must not close; Return, Space and Tab would press a default or focused
  // button in an ordinary dialog.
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
  // Close runs first on the installer from SetUp; once it has ended, a new installer is launched
  // for Cancel.
  for (POINT button : {kClose, kCancel}) {
    if (!installer->Running()) installer = Installer::Launch(e2e::InstallerUnderTest(), folder.Path());
    installer->ClickAt(button.x, button.y);
    EXPECT_EQ(ExitCode(), 0u) << "button at " << button.x << "," << button.y;
  }
}

TEST_F(InstallerWindow, PressAndReleaseOnDifferentPlacesClickNothing) {
  const e2e::InstallCleanUp cleanUp;  // should a click install after all
  e2e::FolderWatch installerFolder(folder.Path());
  // A press and a release on different buttons, or from the frame onto a button, must not click
  // either one.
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
  // Pressed on Cancel, the pointer goes over the edit box, a child window, then back to Cancel:
  // the release there must not click.
  installer->Press();
  installer->MoveTo(kEditBox.x, kEditBox.y);
  installer->Settle(300);
  installer->MoveTo(kCancel.x, kCancel.y);
  installer->Release();
  // The right button never clicks.
  installer->MoveTo(kClose.x, kClose.y);
  installer->PressRight();
  installer->ReleaseRight();
  ExpectNothingClicked(installerFolder);
}

// Unlike the edit box above, the frame is part of the skinned surface, so moving over it keeps the
// press, and the release back on Cancel clicks it.
TEST_F(InstallerWindow, PressMovedOffAndBackStillClicks) {
  installer->MoveTo(kCancel.x, kCancel.y);
  installer->Press();
  installer->MoveTo(kFrameBackground.x, kFrameBackground.y);
  installer->MoveTo(kCancel.x, kCancel.y);
  installer->Release();
  EXPECT_EQ(ExitCode(), 0u);
}

// GetFocus reports only the calling thread's focus, so the focus of the installer's GUI thread is
// read through GetGUIThreadInfo; the zeroed struct gives null if that call fails.
HWND FocusOf(HWND window) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info.hwndFocus;
}

TEST_F(InstallerWindow, PressOnTheSkinnedSurfaceTakesTheFocusFromTheEditBox) {
  const e2e::InstallCleanUp cleanUp;  // should the press install after all
  e2e::FolderWatch installerFolder(folder.Path());
  for (POINT surface : {kFrameBackground, kInstall}) {
    installer->ClickAt(kEditBox.x, kEditBox.y);
    // Asserted, because unless the edit box holds the focus the check after the press proves
    // nothing.
    ASSERT_EQ(FocusOf(installer->Window()), installer->EditBox());
    installer->MoveTo(surface.x, surface.y);
    installer->Press();
    EXPECT_EQ(FocusOf(installer->Window()), installer->Window()) << "press at " << surface.x << "," << surface.y;
    // The press alone is under test: releasing on the frame keeps the Install button from
    // clicking.
    installer->MoveTo(kFrameBackground.x, kFrameBackground.y);  // released off the button: no click
    installer->Release();
  }
  ExpectNothingClicked(installerFolder);
}

// The children in z-order from the top follow the list order; only the edit box and the label are
// shown, and only the edit box is a tab stop.
TEST_F(InstallerWindow, ControlsAreStackedShownAndTabStoppedAsDescribed) {
  struct Child { int left, top; bool shown, tabStop; };
  const Child expected[] = {
      {24, 104, false, false},  // ZIP压缩1
      {282, 104, false, false}, // 立即安装1
      {164, 104, false, false}, // 立即安装
      {438, 50, false, false},  // 浏览
      {16, 50, true, true},     // 编辑框1
      {492, 0, false, false},   // 按钮EX3
      {16, 8, true, false},     // 透明标签1
      {0, 0, false, false},     // 窗口EX1
  };
  std::size_t i = 0;
  // GW_CHILD gives the topmost child and GW_HWNDNEXT walks down the z-order, so i follows the list
  // top to bottom.
  for (HWND child = GetWindow(installer->Window(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT), ++i) {
    // This stops before an extra child would index past the end of expected.
    ASSERT_LT(i, std::size(expected)) << "more children than controls";
    RECT place;
    GetWindowRect(child, &place);
    // The rectangle is read as its two corner points and mapped from the screen into the window's
    // coordinates, which here equal its client coordinates.
    MapWindowPoints(nullptr, installer->Window(), reinterpret_cast<POINT*>(&place), 2);
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    EXPECT_EQ(place.left, expected[i].left) << "child " << i;
    EXPECT_EQ(place.top, expected[i].top) << "child " << i;
    EXPECT_EQ((style & WS_VISIBLE) != 0, expected[i].shown) << "child " << i;
    EXPECT_EQ((style & WS_TABSTOP) != 0, expected[i].tabStop) << "child " << i;
  }
  // This catches fewer children than listed, which the loop alone would not.
  EXPECT_EQ(i, std::size(expected));
}

// One text line, the height of "W" in the box's font, centred in the 28 pixels; the rest of the
// box is painted in its background colour and counts as its border.
TEST_F(InstallerWindow, EditBoxHoldsOneCentredTextLine) {
  // The negative height asks for a character height of 16 pixels in normal weight; only the height
  // of "W" is used below.
  HFONT font = CreateFontA(-16, 0, 0, 0, 400, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH, "宋体");
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE letter = {};
  GetTextExtentPoint32A(dc, "W", 1, &letter);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);

  HWND box = installer->EditBox();
  RECT outer, client;
  GetWindowRect(box, &outer);
  GetClientRect(box, &client);
  POINT clientTop = {0, 0};
  ClientToScreen(box, &clientTop);
  EXPECT_EQ(outer.bottom - outer.top, 28);
  EXPECT_EQ(client.bottom, letter.cy);
  // The offset is whatever is left of 28 pixels, halved: a letter 16 high gives (28 - 16) / 2 = 6
  // pixels above the line.
  EXPECT_EQ(clientTop.y - outer.top, (28 - letter.cy) / 2);
  EXPECT_EQ(client.right, outer.right - outer.left) << "no border at the sides";
  EXPECT_EQ(e2e::ScreenPixel(outer.left + 300, outer.top + 1), RGB(243, 243, 243));
  EXPECT_EQ(e2e::ScreenPixel(outer.left + 300, outer.bottom - 2), RGB(243, 243, 243));
  // WM_NCHITTEST takes screen coordinates packed into lParam: a point in row 1 must hit the
  // border, and a point 2 pixels into the text line must hit the client.
  const LRESULT above = SendMessageA(box, WM_NCHITTEST, 0, MAKELPARAM(outer.left + 100, outer.top + 1));
  const LRESULT onLine = SendMessageA(box, WM_NCHITTEST, 0, MAKELPARAM(outer.left + 100, clientTop.y + 2));
  EXPECT_EQ(above, HTBORDER);
  EXPECT_EQ(onLine, HTCLIENT);
}

TEST_F(InstallerWindow, DraggingDoesNotMoveTheWindow) {
  RECT before, after;
  GetWindowRect(installer->Window(), &before);
  // Both drags go with the left button held, one across the frame and one from near the top-left
  // corner, and neither may move the window.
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
