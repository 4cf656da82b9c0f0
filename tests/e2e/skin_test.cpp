// The skin as it reaches the screen: the real installer under Wine and X, read back pixel by pixel.
#include <gtest/gtest.h>

#include <vector>

#include "driver.h"

namespace {
using e2e::Installer;

struct Colour {
  int red, green, blue;
};

// The installer window as it stands on the screen.
class Screenshot {
 public:
  explicit Screenshot(HWND window) {
    RECT outer;
    GetWindowRect(window, &outer);
    width_ = outer.right - outer.left, height_ = outer.bottom - outer.top;
    pixels_.resize(std::size_t(width_) * height_);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width_, -height_, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width_, height_, screen, outer.left, outer.top, SRCCOPY);
    GdiFlush();
    const auto* source = static_cast<const DWORD*>(bits);
    for (std::size_t i = 0; i < pixels_.size(); ++i)
      pixels_[i] = Colour{int(source[i] >> 16 & 0xFF), int(source[i] >> 8 & 0xFF), int(source[i] & 0xFF)};
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
  }
  Colour At(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<Colour> pixels_;
};

std::string Show(Colour c) {
  return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

bool Near(Colour a, Colour b, int tolerance) {
  return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
         std::abs(a.blue - b.blue) <= tolerance;
}

constexpr POINT kFrameBackground{400, 20};
constexpr Colour kMint{45, 212, 169}, kLighter{52, 233, 186}, kDarker{16, 175, 134};

class SkinOnScreen : public testing::Test {
 protected:
  void SetUp() override {
    installer = Installer::Launch(e2e::InstallerUnderTest(), folder.Path());
    ASSERT_NE(installer->Window(), nullptr) << "the installer window never appeared";
    installer->MoveTo(kFrameBackground.x, kFrameBackground.y);
  }
  Screenshot Shot() {
    installer->Settle(100);
    return Screenshot(installer->Window());
  }
  e2e::ScratchFolder folder{"skin"};
  std::unique_ptr<Installer> installer;
};

// The installer started where no font answers to 宋体, as in a new Wine prefix.
class SkinWithoutCaptionFont : public SkinOnScreen {
 protected:
  void SetUp() override {
    {
      const e2e::FontReplacementsWithdrawn withdrawn({L"宋体"});
      ASSERT_TRUE(withdrawn.Done()) << "宋体 could not be taken out of the font replacements";
      installer = Installer::Launch(e2e::InstallerUnderTest(), folder.Path());
    }  // back in place at once: other tests' programs may start meanwhile
    ASSERT_NE(installer->Window(), nullptr) << "the installer window never appeared";
    installer->MoveTo(kFrameBackground.x, kFrameBackground.y);
  }
};

struct CaptionButton {
  const char* name;
  RECT place;
};

TEST_F(SkinWithoutCaptionFont, CaptionButtonsChangeLookAtOnceAndKeepTheirCaption) {
  const CaptionButton buttons[] = {
      {"立即安装", {164, 104, 264, 134}}, {"立即安装1", {282, 104, 382, 134}}, {"浏览", {438, 50, 520, 78}}};
  for (const CaptionButton& button : buttons) {
    const RECT& p = button.place;
    // Away from the pointer, the caption and the rounded corners.
    const POINT sample{p.left + 8, p.top + 7};
    const POINT centre{(p.left + p.right) / 2, (p.top + p.bottom) / 2};
    EXPECT_TRUE(Near(Shot().At(sample.x, sample.y), kMint, 0)) << button.name << " normal";
    installer->MoveTo(centre.x, centre.y);
    const Colour hover = Shot().At(sample.x, sample.y);
    EXPECT_TRUE(Near(hover, kLighter, 0)) << button.name << " hover: " << Show(hover);
    installer->Press();
    const Screenshot pressed = Shot();
    EXPECT_TRUE(Near(pressed.At(sample.x, sample.y), kDarker, 0))
        << button.name << " pressed: " << Show(pressed.At(sample.x, sample.y));
    // The caption stays white in every look: some white pixels inside its rectangle, none outside it.
    int white = 0;
    for (int y = p.top; y < p.bottom; ++y)
      for (int x = p.left; x < p.right; ++x) {
        const Colour c = pressed.At(x, y);
        if (c.red < 200 || c.green < 200 || c.blue < 200) continue;
        ++white;
        EXPECT_TRUE(x >= p.left + 5 && x < p.right - 5 && y >= p.top + 5 && y < p.bottom - 5)
            << button.name << ": caption ink outside its rectangle at " << x << "," << y;
      }
    EXPECT_GT(white, 15) << button.name << ": no white caption on the pressed look";
    // Off onto the frame and released there: no click, and the normal look again.
    installer->MoveTo(kFrameBackground.x, kFrameBackground.y);
    installer->Release();
    EXPECT_TRUE(Near(Shot().At(sample.x, sample.y), kMint, 0)) << button.name << " back to normal";
    ASSERT_TRUE(installer->Running());
  }
}

TEST_F(SkinOnScreen, CloseButtonFadesIntoRedAndBack) {
  // Near the top of the button, where its red fill is strongest (about 45 % in row 2).
  constexpr POINT kSample{522, 2}, kClose{512, 14};
  const Colour frame = Shot().At(kSample.x, kSample.y);  // the normal look is transparent here
  const auto redOver = [&](int red, int opacity) {
    const int keep = 255 - opacity;
    return Colour{red * opacity / 255 + frame.red * keep / 255, frame.green * keep / 255, frame.blue * keep / 255};
  };
  const int opacity = (125 * 21 + 11) / 23;  // row 2 of 24, fading from 125 to 0
  struct Step {
    const char* what;
    void (Installer::*act)();
    POINT at;
    Colour expected;
  };
  const Step steps[] = {
      {"hover: the red fill alone once the fade is over", nullptr, kClose, redOver(255, opacity)},
      {"pressed: the dark red fill", &Installer::Press, kClose, redOver(124, opacity)},
      {"left while held: back to the normal look", nullptr, kFrameBackground, frame},
  };
  // About 100 ms after the pointer entered, three ticks or so into the fade: a mix of the two looks.
  installer->MoveToWithoutWaiting(kClose.x, kClose.y);
  Sleep(100);
  const Colour midway = Screenshot(installer->Window()).At(kSample.x, kSample.y);
  const Colour red = redOver(255, opacity);
  EXPECT_TRUE(midway.red > frame.red + 8 && midway.red < red.red - 8)
      << "100 ms into the fade: " << Show(midway) << ", not between the normal look " << Show(frame)
      << " and the red fill " << Show(red);
  for (const Step& step : steps) {
    if (step.act) (installer.get()->*step.act)();
    else installer->MoveTo(step.at.x, step.at.y);
    installer->Settle(400);  // eight ticks of 30 ms, with room to spare
    const Colour seen = Shot().At(kSample.x, kSample.y);
    EXPECT_TRUE(Near(seen, step.expected, 4)) << step.what << ": " << Show(seen) << ", expected " << Show(step.expected);
  }
  installer->Release();
  EXPECT_TRUE(installer->Running()) << "a release off the button clicked it";
}

TEST_F(SkinOnScreen, FrameBackgroundFillsTheWindowDarkNavyAtTheTopAndShowsThroughTheLabel) {
  const Screenshot shot = Shot();
  const POINT corners[] = {{0, 0}, {533, 0}, {0, 153}, {533, 153}};
  for (const POINT corner : corners) {
    const Colour c = shot.At(corner.x, corner.y);
    EXPECT_TRUE(c.red < 40 && c.green < 50 && c.blue < 90) << "corner " << corner.x << "," << corner.y << ": " << Show(c);
    EXPECT_GE(c.blue, c.red) << "corner " << corner.x << "," << corner.y << ": " << Show(c);
  }
  EXPECT_GT(shot.At(0, 0).blue, shot.At(0, 153).blue + 20) << "navy toward the top, near black below";

  // The label (16, 8, 224 x 32) has no background of its own: right of its text it shows the frame
  // as the frame shows beside it; its text is in 0, 128, 128.
  const Colour inLabel = shot.At(232, 24), besideLabel = shot.At(246, 24);
  EXPECT_TRUE(Near(inLabel, besideLabel, 6)) << "the label's empty part " << Show(inLabel) << ", the frame beside it "
                                             << Show(besideLabel);
  int teal = 0;
  for (int y = 8; y < 40; ++y)
    for (int x = 16; x < 240; ++x) teal += Near(shot.At(x, y), Colour{0, 128, 128}, 0);
  EXPECT_GT(teal, 0) << "no pixel of the label's text in 0, 128, 128";
}
}  // namespace
