// Pages of multi-page files brought to the recogniser's size before saving.
#include "uPageNormalise.h"

#include <gtest/gtest.h>

TEST(PageNormalise, OnlyWidePortraitLetterPagesAreResized) {
  struct TCase {
    int W, H, OutW, OutH;
  } cases[] = {
      {2550, 3300, 1700, 2200}, // letter at 300 dpi
      {1801, 2500, 1700, 2200}, // just over 1800 wide, 0.72
      {1800, 2329, 1800, 2329}, // not over 1800
      {1700, 2200, 1700, 2200}, // already 200 dpi
      {2480, 3508, 1700, 2200}, // A4 at 300 dpi: 0.707 truncates to 7 as well
      {3300, 2550, 3300, 2550}, // landscape: the recogniser turns it
      {2000, 2000, 2000, 2000},
  };
  for (const TCase &c : cases) {
    TBitPage page(c.W, c.H, 300, 300);
    TBitPage out = NormalisePage(page);
    EXPECT_EQ(out.Width(), c.OutW) << c.W << "x" << c.H;
    EXPECT_EQ(out.Height(), c.OutH) << c.W << "x" << c.H;
    if (c.OutW != c.W) EXPECT_EQ(out.XResolution(), 200);
  }
}

TEST(PageNormalise, SamplingKeepsMarksInPlaceWithoutGrey) {
  TBitPage page(2550, 3300, 300, 300);
  page.FillRect(75, 75, 150, 150, true); // a quarter-inch square at a quarter inch
  page.SetBlack(2549, 3299, true);
  TBitPage out = ScalePageBySampling(page, 1700, 2200);
  EXPECT_EQ(out.CountBlack(50, 50, 100, 100), 2500);
  EXPECT_EQ(out.CountBlack(0, 0, 1700, 2200), 2500 + 1);
  EXPECT_TRUE(out.IsBlack(1699, 2199));
}
