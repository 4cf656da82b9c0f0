// The skin images the program carries, embedded by the build (skin_images.cpp).
#pragma once
#include "description.h"

namespace skin_images {
extern "C" {
extern const unsigned char buttonNormal[SKIN_IMAGE_SIZE_BUTTON_NORMAL_PNG] __asm__("velkaro_skin_button_normal");
extern const unsigned char buttonHover[SKIN_IMAGE_SIZE_BUTTON_HOVER_PNG] __asm__("velkaro_skin_button_hover");
extern const unsigned char buttonPressed[SKIN_IMAGE_SIZE_BUTTON_PRESSED_PNG] __asm__("velkaro_skin_button_pressed");
extern const unsigned char closeNormal[SKIN_IMAGE_SIZE_CLOSE_NORMAL_PNG] __asm__("velkaro_skin_close_normal");
extern const unsigned char closeHover[SKIN_IMAGE_SIZE_CLOSE_HOVER_PNG] __asm__("velkaro_skin_close_hover");
extern const unsigned char closePressed[SKIN_IMAGE_SIZE_CLOSE_PRESSED_PNG] __asm__("velkaro_skin_close_pressed");
extern const unsigned char frameBackground[SKIN_IMAGE_SIZE_FRAME_BACKGROUND_JPG] __asm__("velkaro_skin_frame_background");
}

// Set A: the caption buttons, 65 x 30 PNGs.
inline constexpr EmbeddedImage kButtonNormal{buttonNormal, sizeof buttonNormal};
inline constexpr EmbeddedImage kButtonHover{buttonHover, sizeof buttonHover};
inline constexpr EmbeddedImage kButtonPressed{buttonPressed, sizeof buttonPressed};
// Set B: the close button, 44 x 24 PNGs.
inline constexpr EmbeddedImage kCloseNormal{closeNormal, sizeof closeNormal};
inline constexpr EmbeddedImage kCloseHover{closeHover, sizeof closeHover};
inline constexpr EmbeddedImage kClosePressed{closePressed, sizeof closePressed};
// The frame's background, a 740 x 195 JPEG.
inline constexpr EmbeddedImage kFrameBackground{frameBackground, sizeof frameBackground};
}  // namespace skin_images
