// Pictures in premultiplied 32-bit ARGB, the layout GDI+ (PARGB) and a 32-bit DIB share.
#pragma once
#include <cstdint>
#include <vector>

struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;  // rows top-down; alpha in the top byte

  Pixels() = default;
  Pixels(int width, int height) : width(width), height(height), argb(std::size_t(width) * height, 0) {}
  bool Empty() const { return argb.empty(); }
};

// base and target mixed at step (0: base alone, 255: target alone), every channel, alpha included.
std::uint32_t MixPremultiplied(std::uint32_t base, std::uint32_t target, int step);
// The same, pixel by pixel, over two pictures of one size.
Pixels MixPremultiplied(const Pixels& base, const Pixels& target, int step);

// source laid over destination with its top-left corner at (left, top); what falls outside is cut.
void CompositeOver(Pixels& destination, const Pixels& source, int left, int top);
