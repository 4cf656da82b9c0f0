/*
 * Tests ClickTracker by replaying scripted pointer events. Feed drives the tracker's calls in
 * order and keeps each button that Release reports as clicked. The table test checks which
 * sequences make a click, using a fresh tracker per case. The second test walks one tracker
 * through events and checks LookOf after each step.
 */
#include "../../skin/click_tracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {
// Target kNone stands for the frame, the surface outside every button.
constexpr int kFrame = ClickTracker::kNone;
constexpr int kInstall = 0, kBrowse = 1;

struct Step {
  // Leave keeps the default target, since LeaveSurface takes none.
  enum Kind { Move, Press, Release, Leave, DoubleClick } kind;
  int target = kFrame;
};

struct ClickCase {
  const char* what;
  std::vector<Step> steps;
  std::vector<int> clicks;  // buttons clicked, in order
};

std::vector<int> Feed(const std::vector<Step>& steps, ClickTracker& tracker) {
  std::vector<int> clicks;
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::Move: tracker.Move(step.target); break;
      case Step::Press: tracker.Press(step.target); break;
      case Step::Release: {
        const int clicked = tracker.Release(step.target);
        // kNone from Release means no click, so nothing is recorded.
        if (clicked != ClickTracker::kNone) clicks.push_back(clicked);
        break;
      }
      case Step::Leave: tracker.LeaveSurface(); break;
      case Step::DoubleClick: tracker.DoubleClick(step.target); break;
    }
  }
  return clicks;
}

TEST(ClickTracker, PressAndReleaseBecomeClicksOnlyAsTheRulesSay) {
  // A click needs press and release on the same button with the surface never left in between. A
  // trip onto the frame and back keeps the press. A release with no earlier press, or after a
  // press on the frame, counts for nothing.
  const std::vector<ClickCase> cases = {
      {"press and release on one button",
       {{Step::Move, kInstall}, {Step::Press, kInstall}, {Step::Release, kInstall}}, {kInstall}},
      {"released on another button",
       {{Step::Press, kInstall}, {Step::Move, kBrowse}, {Step::Release, kBrowse}}, {}},
      {"moved to the frame and back before the release",
       {{Step::Press, kBrowse}, {Step::Move, kFrame}, {Step::Move, kBrowse}, {Step::Release, kBrowse}}, {kBrowse}},
      {"left the surface (onto the edit box) and back",
       {{Step::Press, kInstall}, {Step::Leave}, {Step::Move, kInstall}, {Step::Release, kInstall}}, {}},
      {"pressed on the frame, released on a button",
       {{Step::Press, kFrame}, {Step::Move, kInstall}, {Step::Release, kInstall}}, {}},
      {"double click gives one click",
       {{Step::Press, kInstall}, {Step::Release, kInstall}, {Step::DoubleClick, kInstall}, {Step::Release, kInstall}},
       {kInstall}},
      {"release without press", {{Step::Move, kInstall}, {Step::Release, kInstall}}, {}},
  };
  for (const ClickCase& c : cases) {
    // A new tracker for each case, so no press carries over from the previous case.
    ClickTracker tracker;
    EXPECT_EQ(Feed(c.steps, tracker), c.clicks) << c.what;
  }
}

TEST(ClickTracker, LooksFollowThePointerAndThePress) {
  ClickTracker tracker;
  EXPECT_EQ(tracker.LookOf(kInstall), Look::Normal);
  tracker.Move(kInstall);
  EXPECT_EQ(tracker.LookOf(kInstall), Look::Hover);
  tracker.Press(kInstall);
  EXPECT_EQ(tracker.LookOf(kInstall), Look::Pressed);
  tracker.Move(kBrowse);
  // The press stays armed while the pointer is elsewhere; only the look drops to normal.
  EXPECT_EQ(tracker.LookOf(kInstall), Look::Normal) << "leaving the pressed button shows it normal";
  EXPECT_EQ(tracker.LookOf(kBrowse), Look::Hover);
  tracker.Move(kInstall);
  EXPECT_EQ(tracker.LookOf(kInstall), Look::Hover) << "coming back shows hover, the press still counts";
  EXPECT_EQ(tracker.Release(kInstall), kInstall);
  EXPECT_EQ(tracker.LookOf(kInstall), Look::Hover) << "after the click the button hovers";
  tracker.DoubleClick(kInstall);
  // DoubleClick does not arm a press here, which is why its following release makes no second
  // click.
  EXPECT_EQ(tracker.LookOf(kInstall), Look::Hover) << "a double click shows no pressed look";
  tracker.LeaveSurface();
  EXPECT_EQ(tracker.LookOf(kInstall), Look::Normal);
}
}  // namespace
