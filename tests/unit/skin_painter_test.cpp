// The committed skin images decoded and fitted by GDI+ (Wine's, here), and captions written over them.
#include "../../skin/kit.h"
#include "../../skin/painter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
std::vector<unsigned char> ReadImage(const char* name) {
  std::ifstream file(std::string(VELKARO_SKIN_FOLDER) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::uint32_t Alpha(std::uint32_t pixel) { return pixel >> 24; }
std::uint32_t At(const Pixels& p, int x, int y) { return p.argb[std::size_t(y) * p.width + x]; }

class SkinPainterTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { SkinKitNotify(1); }
  static void TearDownTestSuite() { SkinKitNotify(6); }

  LookImage Look(const std::vector<unsigned char>& bytes) {
    return LookImage{EmbeddedImage{bytes.data(), bytes.size()}, Margins{5, 5, 5, 5}, Margins{5, 5, 5, 5}};
  }
  SkinPainter painter;
};

const std::vector<unsigned char> kButtonNormal = ReadImage("button_normal.png");
const std::vector<unsigned char> kCloseHover = ReadImage("close_hover.png");
const std::vector<unsigned char> kFrame = ReadImage("frame_background.jpg");
constexpr std::uint32_t kMint = 0xFF2DD4A9;  // 45, 212, 169, opaque

TEST_F(SkinPainterTest, CaptionButtonLooksHaveNoSeamAtAnySize) {
  // A stretched part that leaves a column or row unpainted shows the frame through the button.
  const Pixels* decoded = painter.Fitted(Look(kButtonNormal), SIZE{65, 30});
  ASSERT_NE(decoded, nullptr) << "the PNG did not decode";
  for (const SIZE size : {SIZE{100, 30}, SIZE{82, 28}, SIZE{65, 30}}) {
    const Pixels* fitted = painter.Fitted(Look(kButtonNormal), size);
    ASSERT_NE(fitted, nullptr);
    ASSERT_EQ(fitted->width, size.cx);
    ASSERT_EQ(fitted->height, size.cy);
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x) {
        const bool corner = (x < 2 || x >= size.cx - 2) && (y < 2 || y >= size.cy - 2);
        if (!corner) {
          ASSERT_EQ(At(*fitted, x, y), kMint) << size.cx << "x" << size.cy << " at " << x << "," << y;
        }
      }
    // The rounded corners keep their own anti-aliased pixels: corners are never scaled.
    EXPECT_EQ(At(*fitted, 0, 0), At(*decoded, 0, 0));
    EXPECT_EQ(At(*fitted, size.cx - 1, size.cy - 1), At(*decoded, 64, 29));
    EXPECT_LT(Alpha(At(*fitted, 0, 0)), 255u) << "corner pixels are partly transparent";
  }
}

TEST_F(SkinPainterTest, CloseButtonKeepsItsEdgesWhenNarrowedByOne) {
  const Pixels* decoded = painter.Fitted(Look(kCloseHover), SIZE{44, 24});
  const Pixels* fitted = painter.Fitted(Look(kCloseHover), SIZE{43, 24});
  ASSERT_NE(decoded, nullptr);
  ASSERT_NE(fitted, nullptr);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 5; ++x) {
      ASSERT_EQ(At(*fitted, x, y), At(*decoded, x, y)) << "left band (the separator) at " << x << "," << y;
      ASSERT_EQ(At(*fitted, 38 + x, y), At(*decoded, 39 + x, y)) << "right band at " << x << "," << y;
    }
  EXPECT_GE(Alpha(At(*fitted, 30, 0)), 115u) << "the red fill is about 49 % opaque at the top";
  EXPECT_EQ(Alpha(At(*fitted, 30, 23)), 0u) << "and gone at the bottom";
}

TEST_F(SkinPainterTest, FrameBackgroundIsScaledWholeToTheWindow) {
  const Pixels* fitted = painter.Fitted(LookImage{EmbeddedImage{kFrame.data(), kFrame.size()}, {}, {}}, SIZE{534, 154});
  ASSERT_NE(fitted, nullptr) << "the JPEG did not decode";
  for (const std::uint32_t pixel : fitted->argb) ASSERT_EQ(Alpha(pixel), 255u) << "a hole in the background";
  const std::uint32_t top = At(*fitted, 0, 0), bottom = At(*fitted, 0, 153);
  EXPECT_GT(top & 0xFF, bottom & 0xFF) << "navy toward the top, near black at the bottom";
  EXPECT_LT(top & 0xFF, 90u) << "very dark";
}

TEST_F(SkinPainterTest, NothingToDrawGivesNoPicture) {
  const std::vector<unsigned char> garbage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  const std::vector<unsigned char> truncated(kButtonNormal.begin(), kButtonNormal.begin() + 40);
  EXPECT_EQ(painter.Fitted(Look(garbage), SIZE{100, 30}), nullptr) << "bytes that are no image";
  EXPECT_EQ(painter.Fitted(Look(truncated), SIZE{100, 30}), nullptr) << "a PNG cut short";
  EXPECT_EQ(painter.Fitted(LookImage{}, SIZE{100, 30}), nullptr) << "an empty look place";
  EXPECT_EQ(painter.Fitted(Look(kButtonNormal), SIZE{0, 30}), nullptr) << "a size below 1";
}

TEST_F(SkinPainterTest, FittedPictureIsMadeOncePerSize) {
  const Pixels* first = painter.Fitted(Look(kButtonNormal), SIZE{82, 28});
  EXPECT_EQ(painter.Fitted(Look(kButtonNormal), SIZE{82, 28}), first);
  EXPECT_NE(painter.Fitted(Look(kButtonNormal), SIZE{100, 30}), first);
}

// Where the caption's ink lies in a picture of the caption button's size, and how strong it is.
struct CaptionInk {
  Pixels picture{100, 30};
  int left = 100, right = -1, top = 30, bottom = -1;
  std::uint32_t strongest = 0;
  std::string stray;  // the first ink pixel outside the caption rectangle or not white, if any
};

CaptionInk DrawnCaption(const char* face, const char* caption) {
  const CaptionStyle style{FontSpec{face, 14}, Rgb{255, 255, 255}, 255};  // a stored 255 is drawn as 254
  CaptionInk ink;
  SkinPainter::DrawCaption(ink.picture, caption, style, Margins{5, 5, 5, 5});
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 100; ++x) {
      const std::uint32_t pixel = At(ink.picture, x, y);
      const std::uint32_t a = Alpha(pixel);
      if (a == 0) continue;
      const std::string at = std::to_string(x) + "," + std::to_string(y);
      if (ink.stray.empty() && !(x >= 5 && x < 95 && y >= 5 && y < 25)) ink.stray = "outside the rectangle at " + at;
      if (ink.stray.empty() && pixel != (a << 24 | a << 16 | a << 8 | a)) ink.stray = "not white (premultiplied) at " + at;
      ink.strongest = std::max(ink.strongest, a);
      ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
    }
  return ink;
}

TEST_F(SkinPainterTest, CaptionIsWhiteAt254CentredAndClippedToItsRectangle) {
  const struct {
    const char* face;
    const char* why;
  } faces[] = {
      {"宋体", "the caption style's face"},
      // A new Wine prefix has no font for 宋体: the captions must not go blank there.
      {"Velkaro No Such Face", "a face no font has: another family stands in"},
  };
  for (const auto& row : faces) {
    SCOPED_TRACE(row.why);
    const CaptionInk ink = DrawnCaption(row.face, "确定安装");
    ASSERT_GE(ink.right, 0) << "no caption drawn";
    EXPECT_EQ(ink.stray, "") << "caption ink";
    EXPECT_EQ(ink.strongest, 254u) << "full glyph pixels carry opacity 254, not 255";
    EXPECT_GT(ink.right - ink.left, 40) << "four characters of 14 px";
    EXPECT_NEAR(ink.left - 5, 94 - ink.right, 2) << "centred across";
    EXPECT_NEAR(ink.top - 5, 24 - ink.bottom, 3) << "centred down";
    // Glyphs, not four equal boxes for characters the family lacks: the two buttons read differently.
    EXPECT_TRUE(ink.picture.argb != DrawnCaption(row.face, "取消安装").picture.argb)
        << "the install and cancel captions look alike";
  }
}

}  // namespace
