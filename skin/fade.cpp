#include "fade.h"

bool CrossFade::Change(Look look) {
  if (look == target_) return false;
  // A fade cut short starts again from the look it was bringing in, as if that had arrived.
  base_ = target_;
  target_ = look;
  step_ = 0;
  const bool startTimer = !running_;
  running_ = true;
  return startTimer;
}

bool CrossFade::Tick() {
  if (!running_) return false;
  step_ += kStepPerTick;
  if (step_ >= kFull) {
    step_ = kFull;
    running_ = false;
  }
  return running_;
}
