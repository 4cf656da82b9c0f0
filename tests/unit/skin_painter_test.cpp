// The committed skin images decoded and fitted by GDI+ (Wine's, here), and captions written over them.
#include "../../runtime/owners.h"
#include "../../skin/gdiplus.h"
#include "../../skin/kit.h"
#include "../../skin/painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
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

// Set B: the cross stays inside its box (columns 16 to 24, rows 6 to 14); everywhere else each close
// image holds exactly its background: the separator in column 0, the faint column 1 of the normal
// look, the fill fading down from 125 of 255 (none in the normal look).
struct Straight {  // RGBA as the PNG holds it, not premultiplied
  int red = 0, green = 0, blue = 0, alpha = 0;
  bool operator==(const Straight&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Straight& p) {
  return out << p.red << "," << p.green << "," << p.blue << "," << p.alpha;
}

// top laid over under, straight alpha, each channel rounded half to even as the image maker does.
Straight Over(const Straight& under, const Straight& top) {
  const double ta = top.alpha / 255.0, ua = under.alpha / 255.0;
  const double a = ta + ua * (1 - ta);
  if (a == 0) return {};
  const auto channel = [&](int t, int u) { return int(std::nearbyint((t * ta + u * ua * (1 - ta)) / a)); };
  return {channel(top.red, under.red), channel(top.green, under.green), channel(top.blue, under.blue),
          int(std::nearbyint(a * 255))};
}

// The image's own pixels: decoded by GDI+ into straight ARGB, its native format for a PNG with alpha.
std::vector<Straight> DecodeStraight(const std::vector<unsigned char>& bytes, int& width, int& height) {
  using namespace gdiplus;
  const Functions* api = Api();
  std::vector<Straight> pixels;
  ComPtr<IStream> stream;
  if (!api || FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive())) ||
      FAILED(stream->Write(bytes.data(), ULONG(bytes.size()), nullptr)) ||
      FAILED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr)))
    return pixels;
  BitmapOwner bitmap;
  UINT w = 0, h = 0;
  if (api->GdipCreateBitmapFromStream(stream.Get(), bitmap.Receive()) != Ok ||
      api->GdipGetImageWidth(bitmap.Get(), &w) != Ok || api->GdipGetImageHeight(bitmap.Get(), &h) != Ok)
    return pixels;
  const GpRect whole(0, 0, INT(w), INT(h));
  BitmapData locked{};
  if (api->GdipBitmapLockBits(bitmap.Get(), &whole, ImageLockModeRead, PixelFormat32bppARGB, &locked) != Ok)
    return pixels;
  for (UINT y = 0; y < h; ++y)
    for (UINT x = 0; x < w; ++x) {
      std::uint32_t p;
      std::memcpy(&p, static_cast<const BYTE*>(locked.Scan0) + std::ptrdiff_t(y) * locked.Stride + x * 4, 4);
      pixels.push_back(Straight{int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF), int(p >> 24)});
    }
  api->GdipBitmapUnlockBits(bitmap.Get(), &locked);
  width = int(w), height = int(h);
  return pixels;
}

TEST_F(SkinPainterTest, CloseImagesKeepTheCrossInsideItsBox) {
  const struct {
    const char* file;
    bool filled;
    Straight fill;  // its colour; the alpha comes from the row
    bool faintColumn;
  } images[] = {
      {"close_normal.png", false, {}, true},
      {"close_hover.png", true, {255, 0, 0, 0}, false},
      {"close_pressed.png", true, {124, 0, 0, 0}, false},
  };
  for (const auto& image : images) {
    SCOPED_TRACE(image.file);
    int width = 0, height = 0;
    const std::vector<Straight> pixels = DecodeStraight(ReadImage(image.file), width, height);
    ASSERT_EQ(width, 44);
    ASSERT_EQ(height, 24);
    int strongestCross = 0;
    for (int y = 0; y < height; ++y) {
      const double fade = (height - 1 - y) / double(height - 1);  // 1 in the top row, 0 in the bottom row
      const Straight background = image.filled ? Straight{image.fill.red, image.fill.green, image.fill.blue,
                                                          int(std::nearbyint(125 * fade))}
                                               : Straight{};
      for (int x = 0; x < width; ++x) {
        const Straight seen = pixels[std::size_t(y) * width + x];
        if (x >= 16 && x <= 24 && y >= 6 && y <= 14) {
          strongestCross = std::max(strongestCross, seen.alpha);
          continue;
        }
        Straight expected = background;
        if (x == 1 && image.faintColumn) expected = Over(expected, {255, 255, 255, 15});
        if (x == 0) expected = Over(expected, {0, 0, 0, int(std::nearbyint(77 * fade))});
        ASSERT_EQ(seen, expected) << "at " << x << "," << y;
      }
    }
    EXPECT_GE(strongestCross, 191) << "the cross, at least 75 % opaque, inside its box";
  }
}
}  // namespace
