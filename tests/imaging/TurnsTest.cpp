// The recogniser turns pages itself (it does not link the imaging library);
// both ways of turning must agree pixel for pixel.
#include "uImageTurns.h"
#include "uPageTurns.h"

#include <gtest/gtest.h>

TEST(PageTurns, RecogniserAndImagingLibraryTurnAlike) {
  TBitPage page(45, 70);
  page.FillRect(0, 0, 10, 3, true);
  page.FillRect(30, 40, 45, 70, true);
  page.SetBlack(44, 0, true);
  TBitPage quarter = TurnQuarterClockwise(page);
  ASSERT_EQ(quarter.Width(), 70);
  ASSERT_EQ(quarter.Height(), 45);
  TBitPage library = RotatePageClockwise(page), half = TurnHalf(page), libraryHalf = RotatePageHalf(page);
  for (int y = 0; y < page.Height(); ++y)
    for (int x = 0; x < page.Width(); ++x) {
      // Clockwise: the top-left corner goes to the top-right.
      ASSERT_EQ(quarter.Pixel(page.Height() - 1 - y, x), page.Pixel(x, y)) << x << "," << y;
      ASSERT_EQ(library.Pixel(page.Height() - 1 - y, x), page.Pixel(x, y)) << x << "," << y;
      ASSERT_EQ(half.Pixel(page.Width() - 1 - x, page.Height() - 1 - y), page.Pixel(x, y));
      ASSERT_EQ(libraryHalf.Pixel(page.Width() - 1 - x, page.Height() - 1 - y), page.Pixel(x, y));
    }
}
