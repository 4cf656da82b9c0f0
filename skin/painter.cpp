/*
 * Decodes embedded look images into pixels, fits them to control sizes and draws captions into
 * pictures. Decoded keeps one decoded picture per image byte pointer. Fitted keeps one fitted
 * picture per image, nine-grid margins and size. DrawCaption draws centred text straight into a
 * picture's memory through a GDI+ bitmap wrapped around it. Without GDI+, decoding and fitting
 * give empty pictures, which Fitted returns as null, and captions are skipped.
 */
#include "painter.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "../runtime/owners.h"
#include "../runtime/text.h"
#include "../runtime/window.h"
#include "fitting.h"
#include "gdiplus.h"

using namespace gdiplus;

namespace {
// A GDI+ bitmap over the picture's own memory: what GDI+ draws lands in the picture.
bool WrapPicture(const Functions& api, Pixels& picture, BitmapOwner& bitmap) {
  // A stride of width*4 means packed rows of premultiplied ARGB with no padding, the layout that
  // the row copies here index.
  return api.GdipCreateBitmapFromScan0(picture.width, picture.height, picture.width * 4, PixelFormat32bppPARGB,
                                       reinterpret_cast<BYTE*>(picture.argb.data()), bitmap.Receive()) == Ok;
}

Pixels Decode(const EmbeddedImage& image) {
  const Functions* api = Api();
  if (!api || !image.bytes || image.size == 0) return {};
  // CreateStreamOnHGlobal needs movable global memory. Passing TRUE hands the freeing of that
  // memory to the stream.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, image.size);
  if (!memory) return {};
  void* bytes = GlobalLock(memory);
  if (!bytes) {
    GlobalFree(memory);
    return {};
  }
  std::memcpy(bytes, image.bytes, image.size);
  GlobalUnlock(memory);
  ComPtr<IStream> stream;
  if (FAILED(CreateStreamOnHGlobal(memory, TRUE, stream.Receive()))) {
    // The stream was not made, so it never took the memory and the memory is freed here.
    GlobalFree(memory);
    return {};
  }
  BitmapOwner bitmap;  // goes before the stream it reads from
  UINT width = 0, height = 0;
  if (api->GdipCreateBitmapFromStream(stream.Get(), bitmap.Receive()) != Ok ||
      api->GdipGetImageWidth(bitmap.Get(), &width) != Ok || api->GdipGetImageHeight(bitmap.Get(), &height) != Ok ||
      width == 0 || height == 0)
    return {};
  const GpRect whole(0, 0, static_cast<INT>(width), static_cast<INT>(height));
  BitmapData locked{};
  // Locking converts to premultiplied ARGB, whatever format the image was stored in.
  if (api->GdipBitmapLockBits(bitmap.Get(), &whole, ImageLockModeRead, PixelFormat32bppPARGB, &locked) != Ok)
    return {};
  Pixels pixels(static_cast<int>(width), static_cast<int>(height));
  // The locked stride may include padding or be negative, so rows are copied one at a time.
  for (UINT row = 0; row < height; ++row)
    std::memcpy(&pixels.argb[std::size_t(row) * width], static_cast<const BYTE*>(locked.Scan0) + std::ptrdiff_t(row) * locked.Stride,
                std::size_t(width) * 4);
  api->GdipBitmapUnlockBits(bitmap.Get(), &locked);
  return pixels;
}

// Only the destination's top-left corner is used, so the caller must give a destination the size
// of the source, and both rectangles must lie inside their pictures.
void CopyPiece(const Pixels& image, Pixels& fitted, const DrawPiece& piece) {
  const int width = piece.source.right - piece.source.left;
  for (int row = 0; row < piece.source.bottom - piece.source.top; ++row)
    std::memcpy(&fitted.argb[std::size_t(piece.destination.top + row) * fitted.width + piece.destination.left],
                &image.argb[std::size_t(piece.source.top + row) * image.width + piece.source.left], std::size_t(width) * 4);
}

bool SameSize(const DrawPiece& piece) {
  return piece.source.right - piece.source.left == piece.destination.right - piece.destination.left &&
         piece.source.bottom - piece.source.top == piece.destination.bottom - piece.destination.top;
}

// One part of the image scaled to its place's size by GDI+. Each part is drawn from and to its own
// picture at the origin: a part placed away from it can lose its first column to rounding in the
// mapping back to the image.
Pixels ScalePiece(const Functions& api, const Pixels& image, const DrawPiece& piece) {
  const RECT& s = piece.source;
  const RECT& d = piece.destination;
  Pixels part(s.right - s.left, s.bottom - s.top);
  // The part is copied alone to the origin of its own picture, which GDI+ then draws from whole.
  CopyPiece(image, part, DrawPiece{s, RECT{0, 0, part.width, part.height}});
  Pixels scaled(d.right - d.left, d.bottom - d.top);
  BitmapOwner partBitmap, scaledBitmap;
  GraphicsOwner graphics;
  ImageAttributesOwner attributes;
  // Any failure yields an empty picture, and Fit takes that as failure of the whole fit.
  if (!WrapPicture(api, part, partBitmap) || !WrapPicture(api, scaled, scaledBitmap) ||
      api.GdipGetImageGraphicsContext(scaledBitmap.Get(), graphics.Receive()) != Ok ||
      api.GdipCreateImageAttributes(attributes.Receive()) != Ok)
    return {};
  api.GdipSetInterpolationMode(graphics.Get(), InterpolationModeHighQualityBilinear);
  api.GdipSetPixelOffsetMode(graphics.Get(), PixelOffsetModeHalf);
  // Mirrored beyond its edges, the part's border pixels are not blended with transparency.
  api.GdipSetImageAttributesWrapMode(attributes.Get(), WrapModeTileFlipXY, 0, FALSE);
  // The scaled bitmap wraps scaled's memory, so the drawn result lands in scaled.argb.
  if (api.GdipDrawImageRectRectI(graphics.Get(), partBitmap.Get(), 0, 0, scaled.width, scaled.height, 0, 0, part.width,
                                 part.height, UnitPixel, attributes.Get(), nullptr, nullptr) != Ok)
    return {};
  return scaled;
}

Pixels Fit(const Pixels& image, SIZE size, const Margins& margins) {
  const Functions* api = Api();
  // Example: a 30x30 image with margins of 10 fitted to 50x20 has a zero-height middle row. That
  // gives six pieces: four corners copied as they are, and the top and bottom middles scaled from
  // 10x10 to 30x10.
  const std::vector<DrawPiece> pieces = FitNineGrid(SIZE{image.width, image.height}, size, margins);
  if (!api || image.Empty() || pieces.empty()) return {};
  Pixels fitted(size.cx, size.cy);
  for (const DrawPiece& piece : pieces) {
    // Parts kept at their size are copied exactly; only the stretched ones go through the filter.
    if (SameSize(piece)) {
      CopyPiece(image, fitted, piece);
      continue;
    }
    const Pixels scaled = ScalePiece(*api, image, piece);
    // One failed part fails the whole fit, leaving an empty picture.
    if (scaled.Empty()) return {};
    // The scaled part now matches its destination, so it is copied into place.
    CopyPiece(scaled, fitted, DrawPiece{RECT{0, 0, scaled.width, scaled.height}, piece.destination});
  }
  return fitted;
}

// The family of the caption's face or, where no installed font answers to that name (a new Wine
// prefix has none for 宋体), the family GDI draws in its place, which the label and the edit box
// show: a caption is never left out.
bool CaptionFamily(const Functions& api, const FontSpec& font, FontFamilyOwner& family) {
  // The named face is tried first; the GDI fallback below runs only when that name is unknown to
  // GDI+.
  if (api.GdipCreateFontFamilyFromName(WideFromAnsi(font.face).c_str(), nullptr, family.Receive()) == Ok) return true;
  const UniqueGdiObject<HFONT> described(CreateDescribedFont(font));
  const UniqueMemoryDC dc;  // goes before the font selected into it
  wchar_t chosen[LF_FACESIZE] = {};
  // GetTextFaceW reports the face GDI actually chose for the described font, which may differ from
  // the one asked for.
  if (!described.Get() || !dc.Get() || !SelectObject(dc.Get(), described.Get()) ||
      GetTextFaceW(dc.Get(), LF_FACESIZE, chosen) == 0)
    return false;
  return api.GdipCreateFontFamilyFromName(chosen, nullptr, family.Receive()) == Ok;
}

int FontStyleOf(const FontSpec& font) {
  int style = FontStyleRegular;
  // Weights below FW_BOLD (700), such as semibold, stay regular.
  if (font.weight >= FW_BOLD) style |= FontStyleBold;
  if (font.italic) style |= FontStyleItalic;
  if (font.underline) style |= FontStyleUnderline;
  if (font.strikeOut) style |= FontStyleStrikeout;
  return style;
}
}  // namespace

const Pixels& SkinPainter::Decoded(const EmbeddedImage& image) {
  auto found = decoded_.find(image.bytes);
  // A failed decode is stored as an empty picture, so it is not tried again.
  if (found == decoded_.end()) found = decoded_.emplace(image.bytes, Decode(image)).first;
  return found->second;
}

const Pixels* SkinPainter::Fitted(const LookImage& look, SIZE size) {
  if (!look.image.bytes || size.cx < 1 || size.cy < 1) return nullptr;
  const Margins& m = look.nineGrid;
  // Margins and size are part of the key, so one decoded image serves many fitted sizes.
  const FitKey key{look.image.bytes, m.left, m.top, m.right, m.bottom, size.cx, size.cy};
  auto found = fitted_.find(key);
  // Failed fits are cached as empty too and reported as null on every call.
  if (found == fitted_.end()) found = fitted_.emplace(key, Fit(Decoded(look.image), size, m)).first;
  return found->second.Empty() ? nullptr : &found->second;
}

void SkinPainter::DrawCaption(Pixels& picture, const char* caption, const CaptionStyle& style, const Margins& insets) {
  const Functions* api = Api();
  // A caption needs a font face, as well as non-empty text and a non-empty picture.
  if (!api || !caption || !*caption || picture.Empty() || !style.font.face) return;
  const RECT area = CaptionRectangle(RECT{0, 0, picture.width, picture.height}, insets);
  // Insets that leave no area draw nothing.
  if (area.right <= area.left || area.bottom <= area.top) return;
  const std::wstring text = WideFromAnsi(caption);

  // These owners are released in reverse order, so the graphics goes before the bitmap it draws
  // into.
  BitmapOwner bitmap;
  GraphicsOwner graphics;
  FontFamilyOwner family;
  FontOwner font;
  StringFormatOwner format;
  SolidFillOwner brush;
  // An opacity of 300 becomes 254 and one of -5 becomes 0, before it is shifted into the alpha
  // byte.
  const ARGB opacity = static_cast<ARGB>(std::clamp(style.opacity, 0, 254));
  const ARGB colour = opacity << 24 | ARGB(style.colour.red) << 16 | ARGB(style.colour.green) << 8 | style.colour.blue;
  if (!WrapPicture(*api, picture, bitmap) || api->GdipGetImageGraphicsContext(bitmap.Get(), graphics.Receive()) != Ok ||
      !CaptionFamily(*api, style.font, family) ||
      api->GdipCreateFont(family.Get(), static_cast<REAL>(std::abs(style.font.height)), FontStyleOf(style.font),
                          UnitPixel, font.Receive()) != Ok ||
      api->GdipCreateStringFormat(0, LANG_NEUTRAL, format.Receive()) != Ok ||
      api->GdipCreateSolidFill(colour, brush.Receive()) != Ok)
    return;
  api->GdipSetTextRenderingHint(graphics.Get(), TextRenderingHintAntiAlias);
  api->GdipSetStringFormatAlign(format.Get(), StringAlignmentCenter);
  api->GdipSetStringFormatLineAlign(format.Get(), StringAlignmentCenter);
  const RectF layout(static_cast<REAL>(area.left), static_cast<REAL>(area.top), static_cast<REAL>(area.right - area.left),
                     static_cast<REAL>(area.bottom - area.top));
  // A length of -1 makes GDI+ draw up to the text's terminating null.
  api->GdipDrawString(graphics.Get(), text.c_str(), -1, font.Get(), &layout, format.Get(), brush.Get());
}
