// Drawing of the skins with GDI+: look images decoded and fitted once per size, and captions
// written over a button's picture.
#pragma once
#include <windows.h>

#include <map>
#include <tuple>

#include "../runtime/description.h"
#include "pixels.h"

class SkinPainter {
 public:
  // The look image fitted to size; made once per image and size, then reused. Null when the place
  // is empty, the image cannot be decoded, GDI+ is not running or the size is below 1.
  const Pixels* Fitted(const LookImage& look, SIZE size);

  // The caption over a control's picture, in its style, centred in the picture less the insets.
  static void DrawCaption(Pixels& picture, const char* caption, const CaptionStyle& style, const Margins& insets);

 private:
  const Pixels& Decoded(const EmbeddedImage& image);

  // An image that cannot be decoded or fitted is kept as an empty picture: tried once only.
  std::map<const unsigned char*, Pixels> decoded_;
  using FitKey = std::tuple<const unsigned char*, int, int, int, int, long, long>;
  std::map<FitKey, Pixels> fitted_;
};
