// The 32-bit product itself, under 32-bit Wine: it starts, shows its window and closes with Esc.
// Where 32-bit code runs only emulated a process takes minutes, hence the long waits.
#include <gtest/gtest.h>

#include "driver.h"

namespace {
constexpr DWORD kEmulatedMinutes = 10 * 60 * 1000;

TEST(Product, ShowsItsWindowAndEndsWithZeroOnEscape) {
  e2e::ScratchFolder folder("smoke");
  ASSERT_TRUE(e2e::PathExists(e2e::ProductInstaller())) << "no product: build the i686 preset first";
  auto installer = e2e::Installer::Launch(e2e::ProductInstaller(), folder.Path());
  HWND window = installer->Window();
  if (!window && installer->Running()) window = e2e::WaitForTitledWindow("Velkaro安装程序", kEmulatedMinutes);
  ASSERT_NE(window, nullptr) << "the window never appeared";
  RECT outer;
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.right - outer.left, 534);
  EXPECT_EQ(outer.bottom - outer.top, 154);
  SetForegroundWindow(window);
  Sleep(500);
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_ESCAPE;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof keys[0]);
  DWORD exitCode = 12345;
  EXPECT_TRUE(installer->WaitForExit(kEmulatedMinutes, exitCode)) << "still running after Esc";
  EXPECT_EQ(exitCode, 0u);
}
}  // namespace
