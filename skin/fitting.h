// Where the parts of a look image go when it is drawn at a button's or a window's size.
#pragma once
#include <windows.h>

#include <vector>

#include "../runtime/description.h"

// One part of the image: its rectangle in the image and where it lands in the W x H result.
struct DrawPiece {
  RECT source;
  RECT destination;
};

// The pieces that fit an image of imageSize to targetSize: none below 1 pixel, the whole image
// scaled, the whole image as it is, or nine parts whose corners keep their size.
std::vector<DrawPiece> FitNineGrid(SIZE imageSize, SIZE targetSize, const Margins& margins);

// The caption's rectangle: the control's area less its caption insets.
RECT CaptionRectangle(const RECT& control, const Margins& insets);
