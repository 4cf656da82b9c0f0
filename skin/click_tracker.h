// The rules by which presses and releases of the left button on the skinned surface become clicks,
// and the look each button shows meanwhile. Pure: fed with what the pointer is over.
#pragma once

enum class Look { Normal = 0, Hover = 1, Pressed = 2 };

class ClickTracker {
 public:
  static constexpr int kNone = -1;  // the frame's background, not a button

  // The pointer moved over a button (or kNone) of the surface.
  void Move(int target);
  // A left press over target: it takes the press, if it is a button.
  void Press(int target);
  // A left release over target. Returns the clicked button, or kNone.
  int Release(int target);
  // The pointer left the skinned surface (out of the window, onto a child window): the press is forgotten.
  void LeaveSurface();
  // The second press of a double click: no press, no look change.
  void DoubleClick(int target);

  Look LookOf(int button) const;
  int Hot() const { return hot_; }
  int PressedButton() const { return pressed_; }

 private:
  int hot_ = kNone;
  int pressed_ = kNone;
  bool pressedLook_ = false;
};
