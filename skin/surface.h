// One window's skinned surface: the frame underneath, the skinned buttons above it, all drawn by
// the kit on the window itself; mouse input on the surface becomes looks and clicks.
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "../runtime/description.h"
#include "click_tracker.h"
#include "fade.h"
#include "painter.h"

class SkinSurface {
 public:
  explicit SkinSurface(HWND window);
  ~SkinSurface();
  SkinSurface(const SkinSurface&) = delete;
  SkinSurface& operator=(const SkinSurface&) = delete;

  // The frame takes the system caption and frame off the window: all of it becomes client area.
  void SetFrame(const SkinnedFrameSettings& frame);
  // raise(event) delivers the button's events; event 0 is the click.
  void AddButton(RECT place, const SkinnedButtonSettings& settings, std::function<void(int)> raise);

  // Paint, mouse and timer messages of the window. True when handled, with result set.
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  Look LookOf(int button) const { return tracker_.LookOf(button); }

 private:
  struct Button {
    RECT place;
    const SkinnedButtonSettings* settings;
    std::function<void(int)> raise;
    Look shown = Look::Normal;  // looks that change at once
    CrossFade fade;             // looks that fade into each other
    Pixels stills[3];           // per look: the picture at rest, once composed
    Pixels mixed;               // the fade's picture at its current step
  };

  // The whole surface; the update region clips what reaches the screen.
  void Paint(HDC dc);
  // The button as it stands now, in its own W x H: its look (or two looks mixed) and its caption.
  const Pixels& ButtonPicture(Button& button);
  Pixels Compose(const Button& button, Look look, const Look* fadingFrom, int step);
  const Pixels* LookPicture(const Button& button, Look look);
  bool OnFadeTimer(WPARAM timer);
  int HitTest(POINT point) const;
  // Redraws every button whose look the tracker now gives differently, at once.
  void RefreshLooks();
  void TrackLeave();

  HWND window_;
  const SkinnedFrameSettings* frame_ = nullptr;
  std::vector<Button> buttons_;
  ClickTracker tracker_;
  SkinPainter painter_;
  bool trackingLeave_ = false;
};
