// Flat looks until the skin images are drawn: one colour per look.
#include "painter.h"

#include "kit.h"

void SkinKitNotify(int) {}

namespace {
void Fill(HDC dc, const RECT& place, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &place, brush);
  DeleteObject(brush);
}
}  // namespace

void DrawFrameSkin(HDC dc, SIZE size, const SkinnedFrameSettings&) {
  Fill(dc, RECT{0, 0, size.cx, size.cy}, RGB(8, 12, 30));
}

void DrawButtonSkin(HDC dc, const RECT& place, const SkinnedButtonSettings& button, Look look) {
  const bool captioned = button.caption && *button.caption;
  static constexpr COLORREF kCaptioned[] = {RGB(45, 212, 169), RGB(52, 233, 186), RGB(16, 175, 134)};
  static constexpr COLORREF kCaptionless[] = {RGB(8, 12, 30), RGB(255, 0, 0), RGB(124, 0, 0)};
  Fill(dc, place, (captioned ? kCaptioned : kCaptionless)[static_cast<int>(look)]);
}
