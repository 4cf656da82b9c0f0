// Drawing of the skins: the frame's background and a button in one of its looks.
#pragma once
#include <windows.h>

#include "../runtime/description.h"
#include "click_tracker.h"

void DrawFrameSkin(HDC dc, SIZE size, const SkinnedFrameSettings& frame);
void DrawButtonSkin(HDC dc, const RECT& place, const SkinnedButtonSettings& button, Look look);
