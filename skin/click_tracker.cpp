/*
 * Turns presses and releases into clicks. A click needs a press and a release over the same
 * button. Moving off the pressed button drops only its pressed look, so on coming back it shows
 * hover and still clicks on release.
 */
#include "click_tracker.h"

void ClickTracker::Move(int target) {
  if (target == hot_) return;
  // Leaving the pressed button shows it normal; the press itself still counts on the surface.
  if (hot_ == pressed_) pressedLook_ = false;
  hot_ = target;
}

void ClickTracker::Press(int target) {
  hot_ = target;
  pressed_ = target;
  pressedLook_ = target != kNone;
}

int ClickTracker::Release(int target) {
  hot_ = target;
  // A release over the background never clicks, since pressed_ must not be kNone.
  const int clicked = (pressed_ != kNone && pressed_ == target) ? target : kNone;
  pressed_ = kNone;
  pressedLook_ = false;
  return clicked;
}

void ClickTracker::LeaveSurface() {
  hot_ = kNone;
  pressed_ = kNone;
  pressedLook_ = false;
}

void ClickTracker::DoubleClick(int target) { Move(target); }

Look ClickTracker::LookOf(int button) const {
  if (button == kNone || button != hot_) return Look::Normal;
  return (button == pressed_ && pressedLook_) ? Look::Pressed : Look::Hover;
}
