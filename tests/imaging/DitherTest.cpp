// Classic Floyd–Steinberg: the error goes 7/16 right, 3/16 below left, 5/16
// below, 1/16 below right. Small fields worked by hand tell it from the
// other common variants.
#include "uDither.h"

#include <gtest/gtest.h>

namespace {
std::string Dots(const TBitPage &p) {
  std::string s;
  for (int y = 0; y < p.Height(); ++y) {
    for (int x = 0; x < p.Width(); ++x) s += p.IsBlack(x, y) ? '#' : '.';
    if (y + 1 < p.Height()) s += '/';
  }
  return s;
}
} // namespace

TEST(DitherFloydSteinberg, SpreadsErrorWithTheClassicWeights) {
  struct TCase {
    std::vector<uint8_t> grey;
    int w, h;
    std::string dots;
  };
  const TCase cases[] = {
      {{127}, 1, 1, "#"}, // the threshold is 128
      {{128}, 1, 1, "."},
      {{100, 100, 100, 100}, 4, 1, "#.##"},  // 7/16 to the right only
      {{100, 100, 100, 100}, 2, 2, "#./##"}, // a 3/8-3/8-1/4 spread would give "#./.#"
      {{200, 200, 200, 200, 200, 200}, 3, 2, ".../.#."},
  };
  for (const TCase &c : cases) EXPECT_EQ(Dots(DitherFloydSteinberg(c.grey, c.w, c.h)), c.dots);
}
