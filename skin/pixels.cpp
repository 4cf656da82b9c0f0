/*
 * Pixel arithmetic on premultiplied ARGB pictures: a linear mix of two pictures at a step out of
 * 255, used for cross-fades, and a source-over composite that lays one picture on another with
 * clipping. Both work on the four bytes of each 32-bit pixel separately, alpha included.
 */
#include "pixels.h"

#include <algorithm>

// Each byte is weighted by 255 - a and a, then divided by 255. With step 128, mixing 0x00 into
// 0xFF gives (0*127 + 255*128)/255 = 128. Steps outside 0..255 are clamped, and no sum passes
// 255*255, so no channel spills into the next.
std::uint32_t MixPremultiplied(std::uint32_t base, std::uint32_t target, int step) {
  const std::uint32_t a = static_cast<std::uint32_t>(std::clamp(step, 0, 255));
  std::uint32_t mixed = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t from = (base >> shift) & 0xFF, to = (target >> shift) & 0xFF;
    mixed |= ((from * (255 - a) + to * a) / 255) << shift;
  }
  return mixed;
}

Pixels MixPremultiplied(const Pixels& base, const Pixels& target, int step) {
  Pixels mixed = target;
  // Pictures of different sizes give the target unchanged, with no mixing.
  if (base.width != target.width || base.height != target.height) return mixed;
  for (std::size_t i = 0; i < mixed.argb.size(); ++i) mixed.argb[i] = MixPremultiplied(base.argb[i], target.argb[i], step);
  return mixed;
}

void CompositeOver(Pixels& destination, const Pixels& source, int left, int top) {
  // The overlap is cut to the destination. A source at left -3 and 10 wide, on a destination 5
  // wide, covers x 0..4, read from source column x + 3.
  const int firstX = std::max(left, 0), lastX = std::min(left + source.width, destination.width);
  const int firstY = std::max(top, 0), lastY = std::min(top + source.height, destination.height);
  for (int y = firstY; y < lastY; ++y) {
    const std::uint32_t* from = source.argb.data() + std::size_t(y - top) * source.width;
    std::uint32_t* to = destination.argb.data() + std::size_t(y) * destination.width;
    for (int x = firstX; x < lastX; ++x) {
      const std::uint32_t s = from[x - left], keep = 255 - (s >> 24);
      if (keep == 0) { to[x] = s; continue; }
      std::uint32_t d = to[x], result = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        // A source alpha of 0x80 gives keep 127, so a destination byte of 200 adds (200*127 +
        // 127)/255 = 100 to the source byte. The sum is capped at 255.
        const std::uint32_t channel = ((s >> shift) & 0xFF) + (((d >> shift) & 0xFF) * keep + 127) / 255;
        result |= std::min<std::uint32_t>(channel, 255) << shift;
      }
      to[x] = result;
    }
  }
}
