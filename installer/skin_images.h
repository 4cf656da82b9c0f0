// The skin images the program carries (embedded by the build).
#pragma once
#include "description.h"

namespace skin_images {
inline constexpr EmbeddedImage kButtonNormal{}, kButtonHover{}, kButtonPressed{};
inline constexpr EmbeddedImage kCloseNormal{}, kCloseHover{}, kClosePressed{};
inline constexpr EmbeddedImage kFrameBackground{};
}  // namespace skin_images
