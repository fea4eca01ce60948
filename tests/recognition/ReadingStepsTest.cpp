// The reading steps on small pages: resolution, paper edges, the probe
// search against exhaustive counting, and rows that cannot be sampled.
#include "uClimb.h"
#include "uDarkWindow.h"
#include "uMarkSearch.h"
#include "uPaperEdges.h"
#include "uResolution.h"
#include "uRowReading.h"

#include <gtest/gtest.h>

#include <random>

TEST(ResolutionFor, SnapsToTheCommonScannerResolutions) {
  const std::pair<int, int> cases[] = {{0, 100},   {119, 100}, {120, 150}, {169, 150}, {170, 200}, {219, 200},
                                       {220, 240}, {249, 240}, {250, 250}, {269, 250}, {270, 300}, {319, 300},
                                       {320, 350}, {369, 350}, {370, 370}, {600, 600}};
  for (auto [c, r] : cases) EXPECT_EQ(ResolutionFor(c, 1.0), r) << c;
  EXPECT_EQ(ResolutionFor(2550, 8.5), 300);
  EXPECT_EQ(ResolutionFor(1700, 8.5), 200);
  EXPECT_EQ(ResolutionFor(3400, 8.5), 400);
}

TEST(PaperEdges, FirstLightRowAndColumn) {
  TBitPage page(80, 40);
  page.FillRect(0, 0, 80, 3, true);  // dark top band
  page.FillRect(0, 0, 37, 40, true); // dark left band, crossing a word edge
  page.SetBlack(37, 39, false);
  auto e = FindPaperEdges(page);
  EXPECT_EQ(e.Top, 3);
  EXPECT_EQ(e.Left, 37);
  page.FillRect(0, 0, 80, 40, true);
  EXPECT_FALSE(FindTopEdge(page));
  EXPECT_FALSE(FindLeftEdge(page)); // bits past the width do not count as light paper
}

namespace {
// The search as defined: every window counted pixel by pixel, off-page light.
std::optional<TPixelPoint> Exhaustive(const TBitPage &p, int x0, int y0, int xl, int yl, int w, int h, double t) {
  for (int y = y0; y < yl; ++y)
    for (int x = x0; x < xl; ++x) {
      int64_t n = 0;
      for (int yy = y; yy <= y + h; ++yy)
        for (int xx = x; xx <= x + w; ++xx) n += p.IsBlack(xx, yy);
      if (double(n) / ((w + 1) * (h + 1)) * 100 >= t) return TPixelPoint{x, y};
    }
  return std::nullopt;
}
} // namespace

TEST(SearchProbe, FindsTheSameHitAsCountingEveryWindow) {
  std::mt19937 rng(11);
  for (int trial = 0; trial < 60; ++trial) {
    TBitPage page(70 + trial % 9, 50);
    std::bernoulli_distribution dark(0.35 + 0.01 * (trial % 20));
    for (int y = 0; y < page.Height(); ++y)
      for (int x = 0; x < page.Width(); ++x) page.SetBlack(x, y, dark(rng));
    const int w = 3 + trial % 5, h = 2 + trial % 4;
    const int x0 = trial % 7, y0 = trial % 5;
    const int xl = page.Width() - trial % 3, yl = page.Height() + 3; // windows run off the page
    const double t = 55 + trial % 20;
    EXPECT_EQ(SearchProbe(page, x0, y0, xl, yl, w, h, t), Exhaustive(page, x0, y0, xl, yl, w, h, t)) << trial;
  }
}

TEST(SearchProbe, ACountExactlyAtTheThresholdIsAHit) {
  // A 19 × 13 probe (3/16 × 1/8 inch at 100 dpi) over 173 dark pixels.
  TBitPage page(60, 40);
  page.FillRect(10, 10, 29, 19, true); // 171
  page.FillRect(10, 19, 12, 20, true); // +2
  const double t = 173.0 / 247 * 100;
  EXPECT_EQ(SearchReferenceMark(page, 100, 0, 0, 40, t), (TPixelPoint{10, 7}));
  EXPECT_EQ(SearchReferenceMark(page, 100, 0, 0, 40, std::nextafter(t, 101.0)), std::nullopt);
  EXPECT_EQ(LeastPassingCount(247, t), 173);
}

TEST(SampleRow, RightMarkNotRightOfTheLeftReadsX) {
  TBitPage page(200, 100);
  page.FillRect(0, 0, 200, 100, true); // every position would read filled
  for (double rx : {0.5, 0.2}) EXPECT_EQ(SampleRow(page, 100, TRowMarks{{0.5, 0.3}, {rx, 0.3}}, 15, 50), "x") << rx;
  EXPECT_EQ(SampleRow(page, 100, TRowMarks{{0.1, 0.3}, {0.4, 0.3}}, 2, 50), "AB");
}

TEST(Climbs, MoveOrderDecidesBetweenMarksAboveAndBelow) {
  // At 100 dpi. Dark above and below the start window, equally close: the
  // row climb tries up before down, the reference climb down before up.
  TBitPage rows(80, 60);
  rows.FillRect(20, 10, 40, 20, true);
  rows.FillRect(20, 29, 40, 41, true);
  TInchPoint row = RowClimb(rows, 100, {0.2, 0.2});
  EXPECT_DOUBLE_EQ(row.X, 0.2);
  EXPECT_DOUBLE_EQ(row.Y, 0.11); // the window's top, one row inside the upper mark
  TBitPage refs(80, 70);
  refs.FillRect(20, 0, 46, 10, true);
  refs.FillRect(20, 36, 46, 66, true);
  TInchPoint ref = ReferenceClimb(refs, 100, {0.2, 0.1});
  EXPECT_DOUBLE_EQ(ref.X, 0.2);
  EXPECT_DOUBLE_EQ(ref.Y, 0.61); // the window's bottom, settled on the lower mark
}
