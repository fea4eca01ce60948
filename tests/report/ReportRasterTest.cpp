// One-bit pages from report descriptions: shapes land on whole pixels by
// truncation of dpi × inches, as the recogniser measures them.
#include "ReportRaster.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {
int64_t Black(const TBitPage &p, int x0, int y0, int x1, int y1) { return p.CountBlack(x0, y0, x1, y1); }
int64_t All(const TBitPage &p) { return p.CountBlack(0, 0, p.Width(), p.Height()); }

TReportDoc OnePage(double w = 2, double h = 1) {
  TReportDoc doc(w, h);
  doc.NewPage();
  return doc;
}

// Bounding box of the black pixels: x0, y0, x1, y1 (exclusive ends).
std::array<int, 4> Bounds(const TBitPage &p) {
  std::array<int, 4> b{p.Width(), p.Height(), -1, -1};
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if (p.IsBlack(x, y)) b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x + 1), std::max(b[3], y + 1)};
  return b;
}
} // namespace

TEST(ReportRaster, PageSizeFollowsPaperAndResolution) {
  TReportDoc doc(8.5, 11);
  doc.NewPage();
  for (auto [dpi, w, h] : std::vector<std::array<int, 3>>{{150, 1275, 1650}, {200, 1700, 2200}, {300, 2550, 3300}}) {
    TBitPage p = RenderPageToBits(doc, 0, dpi);
    EXPECT_EQ(p.Width(), w);
    EXPECT_EQ(p.Height(), h);
    EXPECT_EQ(p.XResolution(), dpi);
    EXPECT_EQ(All(p), 0);
  }
  EXPECT_THROW(RenderPageToBits(doc, 1, 200), std::out_of_range);
}

// Edges at T(dpi × inches), right and bottom edges exclusive; fractional
// edges and sums that land a hair below a whole pixel both come out right.
TEST(ReportRaster, FilledRectanglesCoverTruncatedPixelSpans) {
  struct Case {
    double x1, y1, x2, y2;
    int dpi;
    std::array<int, 4> px;
  };
  for (const Case &c : std::vector<Case>{{0.25, 0.25, 0.5, 0.5, 200, {50, 50, 100, 100}},
                                         {0.29875, 0.7, 0.49275, 0.783, 200, {59, 140, 98, 156}},
                                         {0.29875, 0.7, 0.49275, 0.783, 150, {44, 105, 73, 117}},
                                         {0.1, 0.7 + 2.0 / 6, 0.2, 0.7 + 3.0 / 6, 150, {15, 155, 30, 180}}}) {
    TReportDoc doc = OnePage(2, 2);
    doc.Pages()[0].FillRect(c.x1, c.y1, c.x2, c.y2);
    TBitPage p = RenderPageToBits(doc, 0, c.dpi);
    EXPECT_EQ(Bounds(p), c.px) << c.x1 << "," << c.y1 << " at " << c.dpi;
    EXPECT_EQ(All(p), int64_t(c.px[2] - c.px[0]) * (c.px[3] - c.px[1]));
  }
}

TEST(ReportRaster, OutlineIsOnePixelInsideTheArea) {
  TReportDoc doc = OnePage();
  doc.Pages()[0].Rectangle(0.5, 0.25, 1.0, 0.5, TPen{}, clWhite); // [100,200) x [50,100)
  TBitPage p = RenderPageToBits(doc, 0, 200);
  EXPECT_EQ(Bounds(p), (std::array<int, 4>{100, 50, 200, 100}));
  EXPECT_EQ(Black(p, 101, 51, 199, 99), 0);    // white inside
  EXPECT_EQ(Black(p, 100, 50, 200, 51), 100);  // top row
  EXPECT_EQ(Black(p, 100, 99, 200, 100), 100); // bottom row
  EXPECT_EQ(Black(p, 100, 50, 101, 100), 50);  // left column
  EXPECT_EQ(Black(p, 199, 50, 200, 100), 50);  // right column
}

TEST(ReportRaster, SolidAndDottedLinesOnOnePixelRow) {
  TReportDoc doc = OnePage();
  doc.Pages()[0].Line(0.5, 0.2, 1.0, 0.2);                          // row 40, x 100..200
  doc.Pages()[0].Line(0.5, 0.4, 1.0, 0.4, TPen{TPenStyle::Dotted}); // row 80
  doc.Pages()[0].Line(1.5, 0.1, 1.5, 0.6);                          // column 300, y 20..120
  TBitPage p = RenderPageToBits(doc, 0, 200);
  EXPECT_NEAR(Black(p, 0, 40, 250, 41), 100, 1);
  EXPECT_EQ(Black(p, 0, 39, 250, 40) + Black(p, 0, 41, 250, 42), 0);
  int64_t dots = Black(p, 0, 80, 250, 81);
  EXPECT_GT(dots, 35);
  EXPECT_LT(dots, 65);
  EXPECT_NEAR(Black(p, 300, 0, 301, 200), 100, 1);
}

TEST(ReportRaster, RoundedBoxKeepsItsCornersOpenAndCoversItsSides) {
  TReportDoc doc = OnePage();
  doc.Pages()[0].RoundRect(0.5, 0.5, 0.694, 0.583, 0.06, 0.06, TPen{}, clWhite); // x 100..138, y 100..116
  TBitPage p = RenderPageToBits(doc, 0, 200);
  auto b = Bounds(p);
  EXPECT_NEAR(b[0], 100, 1);
  EXPECT_NEAR(b[2], 138, 1);
  EXPECT_NEAR(b[1], 100, 1);
  EXPECT_NEAR(b[3], 116, 1);
  EXPECT_FALSE(p.IsBlack(100, 100)); // rounded corner
  EXPECT_TRUE(p.IsBlack(119, 100));  // middle of the top side
  EXPECT_EQ(Black(p, 103, 103, 135, 113), 0);
}

// Later items paint over earlier ones: a white box hides what lies beneath.
TEST(ReportRaster, ItemsPaintInOrder) {
  TReportDoc doc = OnePage();
  doc.Pages()[0].FillRect(0.5, 0.5, 1.0, 1.0);
  doc.Pages()[0].FillRect(0.6, 0.6, 0.9, 0.9, clWhite);
  TBitPage p = RenderPageToBits(doc, 0, 100);
  EXPECT_EQ(All(p), 50 * 50 - 30 * 30);
}

TEST(ReportRaster, TextSitsOnItsBaselineByAlignmentAndTurns) {
  TFont font{"Arial", 12};
  auto render = [&](TTextAlign align, int turns) {
    TReportDoc doc = OnePage(4, 4);
    doc.Pages()[0].Text(2, 2, "Hello", font, align, turns);
    return Bounds(RenderPageToBits(doc, 0, 200));
  };
  auto left = render(TTextAlign::Left, 0), right = render(TTextAlign::Right, 0), centre = render(TTextAlign::Center, 0);
  EXPECT_NEAR(left[0], 400, 3);  // starts at the anchor
  EXPECT_NEAR(left[3], 400, 1);  // "Hello" has no descender: ends on the baseline
  EXPECT_LT(left[1], 400 - 20);  // 12 point capitals are about 0.12 inch tall
  EXPECT_NEAR(right[2], 400, 3); // ends at the anchor
  EXPECT_NEAR((centre[0] + centre[2]) / 2.0, 400, 3);
  auto up = render(TTextAlign::Left, 1); // reads upwards from the anchor
  EXPECT_GT(up[3] - up[1], up[2] - up[0]);
  EXPECT_NEAR(up[3], 400, 3);
  EXPECT_NEAR(up[2], 400, 1);
}

TEST(ReportRaster, SpansFollowOneAnother) {
  TReportDoc doc = OnePage(4, 1);
  doc.Pages()[0].Text(0.5, 0.5, {{"1", {"Arial", 12}}, {"st", {"Arial", 6}}, {" digit", {"Arial", 10}}});
  TReportDoc whole = OnePage(4, 1);
  whole.Pages()[0].Text(0.5, 0.5, "1", {"Arial", 12});
  auto spans = Bounds(RenderPageToBits(doc, 0, 200)), first = Bounds(RenderPageToBits(whole, 0, 200));
  EXPECT_EQ(spans[0], first[0]);
  EXPECT_GT(spans[2], first[2] + 60); // "st digit" follows the "1"
}

TEST(ReportRaster, PictureFillsItsRectangle) {
  QImage black(4, 4, QImage::Format_RGB32);
  black.fill(Qt::black);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  black.save(&buffer, "PNG");
  TReportDoc doc = OnePage();
  doc.Pages()[0].Picture(0.5, 0.5, 1.0, 0.75, std::vector<uint8_t>(png.begin(), png.end()));
  doc.Pages()[0].Picture(1.5, 0.5, 1.9, 0.9, {1, 2, 3}); // not an image: left out
  TBitPage p = RenderPageToBits(doc, 0, 100);
  EXPECT_EQ(Bounds(p), (std::array<int, 4>{50, 50, 100, 75}));
}
