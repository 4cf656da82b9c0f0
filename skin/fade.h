// The cross-fade between a button's looks: the look asked for before is mixed into the new one a
// step further at each tick of a timer, until the new look stands alone.
#pragma once
#include "click_tracker.h"

class CrossFade {
 public:
  static constexpr unsigned kTickMilliseconds = 30;
  static constexpr int kStepPerTick = 35;
  static constexpr int kFull = 255;

  CrossFade() : CrossFade(Look::Normal) {}
  explicit CrossFade(Look start) : base_(start), target_(start) {}

  // A look is asked for. True when the timer has to be started; nothing changes on screen yet.
  bool Change(Look look);
  // One tick of the timer. True while the timer has to keep running.
  bool Tick();

  // While fading, the screen shows Base() and Target() mixed at Step(); else Target() alone.
  bool Fading() const { return running_; }
  Look Base() const { return base_; }
  Look Target() const { return target_; }
  int Step() const { return step_; }

 private:
  Look base_, target_;
  int step_ = kFull;
  bool running_ = false;
};
