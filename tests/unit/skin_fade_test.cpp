// The cross-fade's steps and its pixel mixing, and how a button's picture lies over the frame.
#include "../../skin/fade.h"
#include "../../skin/pixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// One row: base and target pixels, a step from 0 to 255, and the packed ARGB expected.
struct MixCase {
  const char* what;
  std::uint32_t base, target;
  int step;
  std::uint32_t expected;
};

TEST(MixPremultiplied, MixesEveryChannelAlphaIncluded) {
  // Worked: transparent into 0x7F at step 35 gives 127 × 35 / 255 = 17.43, kept as 17 (0x11) in
  // both alpha and red. Against 0xFF and 0x00 at step 245, each channel lands on 245 (0xF5) or 10
  // (0x0A) independently.
  const MixCase cases[] = {
      {"step 0 is the base alone", 0xFF2DD4A9, 0x7F7F0000, 0, 0xFF2DD4A9},
      {"step 255 is the target alone", 0xFF2DD4A9, 0x7F7F0000, 255, 0x7F7F0000},
      {"alpha fades like the colours (transparent into red)", 0x00000000, 0x7F7F0000, 35, 0x11110000},
      {"the remainder is dropped, not rounded", 0xFF000000, 0xFFFFFFFF, 128, 0xFF808080},
      {"channels do not carry into each other", 0x00FF00FF, 0xFF00FF00, 245, 0xF50AF50A},
      {"steps beyond the ends are held to them", 0x11223344, 0x55667788, 300, 0x55667788},
  };
  // On failure, the actual value is printed in hex beside the case name.
  for (const MixCase& c : cases)
    EXPECT_EQ(MixPremultiplied(c.base, c.target, c.step), c.expected) << c.what << std::hex << " got "
                                                                      << MixPremultiplied(c.base, c.target, c.step);
}

TEST(MixPremultiplied, MixesPicturesPixelByPixel) {
  Pixels base(2, 1), target(2, 1);
  base.argb = {0xFF000000, 0x00000000};
  target.argb = {0xFFFFFFFF, 0xFFFF0000};
  // Step 70 of 255 gives 0x46 of a 0xFF channel; the transparent-into-red pixel picks up alpha
  // 0x46 too.
  const Pixels mixed = MixPremultiplied(base, target, 70);
  EXPECT_EQ(mixed.argb, (std::vector<std::uint32_t>{0xFF464646, 0x46460000}));
}

// Records the step after each tick while fading. The cap of 20 ticks ends the loop even if the
// fade never stops.
std::vector<int> StepsUntilDone(CrossFade& fade) {
  std::vector<int> steps;
  for (int tick = 0; tick < 20 && fade.Fading(); ++tick) {
    fade.Tick();
    steps.push_back(fade.Step());
  }
  return steps;
}

// 35 per tick, so seven ticks reach 245 and the eighth is held at 255.
const std::vector<int> kEightTicks = {35, 70, 105, 140, 175, 210, 245, 255};

TEST(CrossFade, EighthTickShowsTheTargetAloneAndStopsTheTimer) {
  CrossFade fade;
  // Change returns true only when the caller has to start the timer.
  ASSERT_TRUE(fade.Change(Look::Hover)) << "the first change starts the timer";
  EXPECT_EQ(fade.Base(), Look::Normal);
  EXPECT_EQ(fade.Target(), Look::Hover);
  EXPECT_EQ(fade.Step(), 0) << "nothing of the new look before the first tick";
  EXPECT_EQ(StepsUntilDone(fade), kEightTicks);
  EXPECT_FALSE(fade.Fading());
  EXPECT_FALSE(fade.Tick()) << "a late tick keeps the timer stopped";
  EXPECT_EQ(fade.Step(), 255);
}

TEST(CrossFade, ChangeMidFadeRestartsFromTheLookBeingFadedIn) {
  CrossFade fade;
  fade.Change(Look::Hover);
  // Three ticks of 35 leave the fade at 105.
  fade.Tick(), fade.Tick(), fade.Tick();  // hover at 105 of 255
  EXPECT_FALSE(fade.Change(Look::Normal)) << "the timer already runs: not started twice";
  EXPECT_EQ(fade.Base(), Look::Hover) << "the hover image at full strength becomes the base";
  EXPECT_EQ(fade.Target(), Look::Normal);
  EXPECT_EQ(fade.Step(), 0);
  EXPECT_EQ(StepsUntilDone(fade), kEightTicks);
}

TEST(CrossFade, ChangeToTheLookAskedForDoesNothing) {
  CrossFade fade;
  EXPECT_FALSE(fade.Change(Look::Normal)) << "a button at rest is not faded into itself";
  EXPECT_FALSE(fade.Fading());
  fade.Change(Look::Pressed);
  fade.Tick();
  EXPECT_FALSE(fade.Change(Look::Pressed));
  // A repeated request for the current target leaves the step at 35.
  EXPECT_EQ(fade.Step(), 35) << "asking again for the target must not restart the fade";
  StepsUntilDone(fade);
  EXPECT_TRUE(fade.Change(Look::Hover)) << "after a finished fade the next change starts the timer again";
  EXPECT_EQ(fade.Base(), Look::Pressed);
}

TEST(CompositeOver, LaysAButtonOverTheFrame) {
  Pixels frame(4, 1);
  frame.argb = {0xFF102030, 0xFF102030, 0xFF102030, 0xFF102030};
  Pixels button(3, 1);
  // opaque, half-transparent red (premultiplied), fully transparent
  button.argb = {0xFF2DD4A9, 0x80800000, 0x00000000};
  // Button column 0 lands at x 2 and column 1 at x 3; column 2 would be x 4, past the 4-pixel
  // frame, and is clipped. The half-transparent red roughly halves the frame beneath it: red 0x10
  // becomes 0x80 + 0x08, green 0x20 becomes 0x10, blue 0x30 becomes 0x18.
  CompositeOver(frame, button, 2, 0);  // its last column falls outside, as the close button's does
  EXPECT_EQ(frame.argb, (std::vector<std::uint32_t>{0xFF102030, 0xFF102030, 0xFF2DD4A9, 0xFF881018}));
}
}  // namespace
