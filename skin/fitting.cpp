#include "fitting.h"

#include <algorithm>

namespace {
RECT Span(int left, int top, int right, int bottom) { return RECT{left, top, right, bottom}; }
}  // namespace

std::vector<DrawPiece> FitNineGrid(SIZE imageSize, SIZE targetSize, const Margins& margins) {
  const int width = targetSize.cx, height = targetSize.cy;
  const int imageWidth = imageSize.cx, imageHeight = imageSize.cy;
  if (width < 1 || height < 1 || imageWidth < 1 || imageHeight < 1) return {};
  const RECT wholeImage = Span(0, 0, imageWidth, imageHeight);
  const RECT wholeTarget = Span(0, 0, width, height);
  if (margins.right <= 0 && margins.bottom <= 0) return {{wholeImage, wholeTarget}};
  if (imageWidth == width && imageHeight == height) return {{wholeImage, wholeTarget}};
  const bool imageLarger = imageWidth > width || imageHeight > height;
  const bool belowMargins = width < margins.left + margins.right || height < margins.top + margins.bottom;
  // Corners that would overlap look worse than a plainly scaled image.
  if (imageLarger && belowMargins) return {{wholeImage, wholeTarget}};

  const int left = std::max(margins.left, 0), top = std::max(margins.top, 0);
  const int right = std::max(margins.right, 0), bottom = std::max(margins.bottom, 0);
  // An image smaller than its own margins has no corners to keep (nor has the size, then).
  if (imageWidth < left + right || imageHeight < top + bottom) return {{wholeImage, wholeTarget}};
  // Column and row edges in the image and in the target: margin, stretched middle, margin.
  const int sourceX[] = {0, left, imageWidth - right, imageWidth};
  const int sourceY[] = {0, top, imageHeight - bottom, imageHeight};
  const int targetX[] = {0, left, width - right, width};
  const int targetY[] = {0, top, height - bottom, height};
  std::vector<DrawPiece> pieces;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const RECT source = Span(sourceX[column], sourceY[row], sourceX[column + 1], sourceY[row + 1]);
      const RECT destination = Span(targetX[column], targetY[row], targetX[column + 1], targetY[row + 1]);
      // A zero margin or middle leaves its parts without pixels.
      if (source.right <= source.left || source.bottom <= source.top) continue;
      if (destination.right <= destination.left || destination.bottom <= destination.top) continue;
      pieces.push_back({source, destination});
    }
  }
  return pieces;
}

RECT CaptionRectangle(const RECT& control, const Margins& insets) {
  return RECT{control.left + insets.left, control.top + insets.top, control.right - insets.right,
              control.bottom - insets.bottom};
}
