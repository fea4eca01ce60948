/*
 * Checks TBitPage fills, single pixels and reads outside the page, then compares CountBlack with a
 * pixel-by-pixel IsBlack sum over rectangles that cross the 32 and 64 column edges, run past the
 * page or are empty.
 */
#include "TBitPage.h"
#include <array>

#include <gtest/gtest.h>

TEST(TBitPage, FillAndCountAcrossWordEdgesMatchesPixelWalk) {
  TBitPage page(100, 20);
  page.FillRect(30, 2, 70, 5, true);
  page.SetBlack(99, 19, true);
  // Pixel gives 0 for black and 1 for white.
  EXPECT_EQ(page.Pixel(30, 2), 0);
  EXPECT_EQ(page.Pixel(29, 2), 1);
  EXPECT_EQ(page.Pixel(-1, 0), 1); // outside reads white
  for (auto [x0, y0, x1, y1] : std::vector<std::array<int, 4>>{
           {0, 0, 100, 20}, {31, 0, 33, 20}, {-5, -5, 200, 200}, {64, 3, 65, 4}, {50, 0, 50, 20},
           {32, 0, 64, 20}, {5, 1, 95, 19}, {0, 2, 31, 5}, {33, 2, 99, 3}}) {
    int64_t walk = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) walk += page.IsBlack(x, y);
    EXPECT_EQ(page.CountBlack(x0, y0, x1, y1), walk) << x0 << "," << y0 << "," << x1 << "," << y1;
  }
  page.FillRect(0, 0, 100, 20, false);
  EXPECT_EQ(page.CountBlack(0, 0, 100, 20), 0);
}
