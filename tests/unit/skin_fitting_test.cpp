// Where the parts of a look image land, and where a caption goes: tables of the fitting rules.
#include "../../skin/fitting.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Five pixels on every side, as the button images use.
constexpr Margins kFive{5, 5, 5, 5};

DrawPiece Piece(RECT source, RECT destination) { return DrawPiece{source, destination}; }

// RECT has no comparison operator, so fields are compared one by one.
bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct FitCase {
  const char* what;  // and the fault it would catch
  SIZE image, target;
  Margins margins;
  std::vector<DrawPiece> pieces;
};

// Nine-part pieces are listed row by row, from top-left to bottom-right. Corners copy 1:1, edges
// stretch one way and the centre stretches both. For 65x30 into 82x28, the middle band goes from
// 65 − 10 = 55 to 82 − 10 = 72, and the middle rows from 30 − 10 = 20 to 28 − 10 = 18. An image
// already at the target size, zero right and bottom margins, or a target smaller than its two
// margins (8 < 10, 9 < 10) gives one piece scaled whole. A target side below 1 or an empty image
// gives no pieces.
const FitCase kFitCases[] = {
    {"浏览: 65x30 at 82x28, corners unscaled, middle 55->72 wide, middle rows 20->18 high", {65, 30}, {82, 28}, kFive,
     {Piece({0, 0, 5, 5}, {0, 0, 5, 5}), Piece({5, 0, 60, 5}, {5, 0, 77, 5}), Piece({60, 0, 65, 5}, {77, 0, 82, 5}),
      Piece({0, 5, 5, 25}, {0, 5, 5, 23}), Piece({5, 5, 60, 25}, {5, 5, 77, 23}), Piece({60, 5, 65, 25}, {77, 5, 82, 23}),
      Piece({0, 25, 5, 30}, {0, 23, 5, 28}), Piece({5, 25, 60, 30}, {5, 23, 77, 28}),
      Piece({60, 25, 65, 30}, {77, 23, 82, 28})}},
    {"按钮EX3: 44x24 at 43x24, only the middle band narrowed, 34->33", {44, 24}, {43, 24}, kFive,
     {Piece({0, 0, 5, 5}, {0, 0, 5, 5}), Piece({5, 0, 39, 5}, {5, 0, 38, 5}), Piece({39, 0, 44, 5}, {38, 0, 43, 5}),
      Piece({0, 5, 5, 19}, {0, 5, 5, 19}), Piece({5, 5, 39, 19}, {5, 5, 38, 19}), Piece({39, 5, 44, 19}, {38, 5, 43, 19}),
      Piece({0, 19, 5, 24}, {0, 19, 5, 24}), Piece({5, 19, 39, 24}, {5, 19, 38, 24}),
      Piece({39, 19, 44, 24}, {38, 19, 43, 24})}},
    {"the image already at the size: drawn once, unscaled, not cut in nine", {65, 30}, {65, 30}, kFive,
     {Piece({0, 0, 65, 30}, {0, 0, 65, 30})}},
    {"no right or bottom margin (the frame): plain scaling, never nine parts", {740, 195}, {534, 154}, Margins{5, 5, 0, 0},
     {Piece({0, 0, 740, 195}, {0, 0, 534, 154})}},
    {"narrower than its margins with a larger image: scaled whole, corners never overlap", {65, 30}, {8, 28}, kFive,
     {Piece({0, 0, 65, 30}, {0, 0, 8, 28})}},
    {"lower than its margins with a larger image: scaled whole", {65, 30}, {100, 9}, kFive,
     {Piece({0, 0, 65, 30}, {0, 0, 100, 9})}},
    {"below the margins with the image smaller still: scaled whole, no part read outside the image", {4, 4}, {8, 8},
     kFive, {Piece({0, 0, 4, 4}, {0, 0, 8, 8})}},
    {"width below 1: nothing drawn", {65, 30}, {0, 30}, kFive, {}},
    {"height below 1: nothing drawn", {65, 30}, {100, -3}, kFive, {}},
    {"an empty image: nothing drawn", {0, 0}, {100, 30}, kFive, {}},
};

// A parameterised fixture, so each table row runs and reports as its own test.
class FitNineGridTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitNineGridTest, GivesThePiecesOfTheFittingRules) {
  const FitCase& c = GetParam();
  const std::vector<DrawPiece> pieces = FitNineGrid(c.image, c.target, c.margins);
  // ASSERT stops the row here when the counts differ, so the loop never indexes past the shorter
  // vector.
  ASSERT_EQ(pieces.size(), c.pieces.size()) << c.what;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const RECT &s = pieces[i].source, &d = pieces[i].destination;
    const RECT &es = c.pieces[i].source, &ed = c.pieces[i].destination;
    // On failure, both rectangles are printed as left,top,right,bottom.
    EXPECT_TRUE(Same(s, es) && Same(d, ed))
        << c.what << ": piece " << i << " is " << s.left << "," << s.top << "," << s.right << "," << s.bottom << " -> "
        << d.left << "," << d.top << "," << d.right << "," << d.bottom << ", expected " << es.left << "," << es.top
        << "," << es.right << "," << es.bottom << " -> " << ed.left << "," << ed.top << "," << ed.right << ","
        << ed.bottom;
  }
}

// Runs GivesThePiecesOfTheFittingRules once for each row of kFitCases.
INSTANTIATE_TEST_SUITE_P(Rules, FitNineGridTest, testing::ValuesIn(kFitCases));

TEST(FitNineGrid, NinePartsCoverTheWholeTargetOnce) {
  // A gap or an overlap between parts shows as a seam of background or a doubled band.
  for (const SIZE target : {SIZE{82, 28}, SIZE{100, 30}, SIZE{43, 24}, SIZE{10, 10}, SIZE{200, 11}}) {
    // One counter per target pixel, row-major.
    std::vector<int> covered(std::size_t(target.cx) * target.cy, 0);
    // Counts only the destination rectangles, adding one for each piece that covers a pixel.
    for (const DrawPiece& piece : FitNineGrid(SIZE{65, 30}, target, kFive))
      for (int y = piece.destination.top; y < piece.destination.bottom; ++y)
        for (int x = piece.destination.left; x < piece.destination.right; ++x) ++covered[std::size_t(y) * target.cx + x];
    for (std::size_t i = 0; i < covered.size(); ++i)
      ASSERT_EQ(covered[i], 1) << target.cx << "x" << target.cy << " at " << i % target.cx << "," << i / target.cx;
  }
}

struct CaptionCase {
  const char* what;
  RECT control;
  Margins insets;
  RECT expected;
};

// Worked: 164 + 5 = 169 and 264 − 5 = 259 across; 104 + 5 = 109 and 134 − 5 = 129 down.
TEST(CaptionRectangle, IsTheControlLessItsInsets) {
  const CaptionCase cases[] = {
      {"立即安装: 90 x 20 from 5 px in", {164, 104, 264, 134}, kFive, {169, 109, 259, 129}},
      {"浏览: 72 x 18", {438, 50, 520, 78}, kFive, {443, 55, 515, 73}},
      {"uneven insets go to their own sides", {0, 0, 100, 30}, Margins{1, 2, 3, 4}, {1, 2, 97, 26}},
      {"no insets: the whole control", {0, 0, 43, 24}, Margins{}, {0, 0, 43, 24}},
  };
  for (const CaptionCase& c : cases) {
    const RECT r = CaptionRectangle(c.control, c.insets);
    EXPECT_EQ(r.left, c.expected.left) << c.what;
    EXPECT_EQ(r.top, c.expected.top) << c.what;
    EXPECT_EQ(r.right, c.expected.right) << c.what;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.what;
  }
}
}  // namespace
