#include "kit.h"

#include "gdiplus.h"

namespace {
constexpr int kProgramStarts = 1;
constexpr int kProgramEnds = 6;
}  // namespace

void SkinKitNotify(int notification) {
  // Without GDI+ the kit still runs: it draws no images and no captions.
  if (notification == kProgramStarts) gdiplus::Start();
  if (notification == kProgramEnds) gdiplus::Stop();
}
