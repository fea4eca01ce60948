// The line-by-line drawing model: lines left over columns, the move to the
// next column with its start block, cells and their borders.
#include "ReportFonts.h"
#include "TReportCanvas.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
int Count(const TReportPage &page, const std::function<bool(const TLineItem &)> &match) {
  int n = 0;
  for (const auto &item : page.Items())
    if (const auto *l = std::get_if<TLineItem>(&item); l && match(*l)) ++n;
  return n;
}
} // namespace

TEST(ReportCanvas, LinesLeftCountTheRestOfThePageAndColumnsFollowEachOther) {
  TReportDoc doc(8.5, 11);
  TReportCanvas c(doc);
  int headers = 0, columnStarts = 0;
  c.OnPageHeader = [&] {
    ++headers;
    c.SetTopMargin(2.0);
  };
  c.OnColumnStart = [&] { ++columnStarts; };
  c.SetColumns(2);
  c.SetFont("Arial", 10);
  c.NewPage();
  EXPECT_EQ(headers, 1);
  EXPECT_EQ(columnStarts, 1); // the first column's block is drawn at once
  const int perColumn = static_cast<int>(std::floor((11 - 0.25 - 2.0) / c.LineHeight() + 1e-9));
  EXPECT_EQ(c.ColumnLinesLeft(), perColumn);
  EXPECT_EQ(c.LinesLeft(), 2 * perColumn);
  EXPECT_DOUBLE_EQ(c.ColumnWidth(), 4.0);
  for (int i = 0; i < perColumn - 1; ++i) c.NewLine();
  EXPECT_EQ(c.Column(), 1);
  EXPECT_EQ(c.ColumnLinesLeft(), 1);
  c.NewLine(); // past the bottom: the second column, with its block
  EXPECT_EQ(c.Column(), 2);
  EXPECT_EQ(columnStarts, 2);
  EXPECT_DOUBLE_EQ(c.Y(), 2.0);
  EXPECT_EQ(c.LinesLeft(), perColumn);
  for (int i = 0; i < perColumn; ++i) c.NewLine();
  EXPECT_EQ(c.LinesLeft(), 0); // the last column does not run on by itself
  EXPECT_EQ(doc.PageCount(), 1);
  c.NextColumn();
  EXPECT_EQ(doc.PageCount(), 2);
  EXPECT_EQ(headers, 2);
  EXPECT_EQ(c.Column(), 1);
}

TEST(ReportCanvas, CellsAreBoxedShadedAndShiftedIntoTheirColumn) {
  TReportDoc doc(8.5, 11);
  TReportCanvas c(doc);
  c.SetColumns(4);
  c.SetFont("Arial", 10);
  c.NewPage();
  c.NextColumn(); // column 2 starts at 0.25 + 2.0
  c.SetCells({{0.25, 0.5, TCellAlign::Center, TCellBorders::OpenBottom, 10},
              {0.75, 0.5, TCellAlign::Left, TCellBorders::OpenTop, 0}});
  const double top = c.Y(), bottom = top + c.LineHeight();
  c.PrintCell("Q");
  c.PrintCell("B");
  c.PrintCell("ignored: no third cell");
  const TReportPage &page = doc.Pages()[0];
  auto horizontalAt = [&](double y, double x1) {
    return Count(page, [&](const TLineItem &l) {
      return l.Y1 == l.Y2 && std::abs(l.Y1 - y) < 1e-9 && std::abs(l.X1 - x1) < 1e-9;
    });
  };
  EXPECT_EQ(horizontalAt(top, 2.25), 1);    // first cell: top border
  EXPECT_EQ(horizontalAt(bottom, 2.25), 0); // ... open at the bottom
  EXPECT_EQ(horizontalAt(top, 2.75), 0);    // second cell: open at the top
  EXPECT_EQ(horizontalAt(bottom, 2.75), 1);
  int shaded = 0, texts = 0;
  for (const auto &item : page.Items()) {
    if (const auto *r = std::get_if<TRectItem>(&item); r && r->Filled) {
      ++shaded;
      EXPECT_EQ(r->Fill, 0xE6E6E6u); // 10 % grey
      EXPECT_DOUBLE_EQ(r->X1, 2.25);
    }
    if (const auto *t = std::get_if<TTextItem>(&item)) {
      ++texts;
      const bool centred = t->Spans[0].Text == "Q";
      EXPECT_EQ(t->Align, centred ? TTextAlign::Center : TTextAlign::Left);
      EXPECT_DOUBLE_EQ(t->X, centred ? 2.5 : 2.8); // centre, or the inner margin of 0.05
    }
  }
  EXPECT_EQ(shaded, 1);
  EXPECT_EQ(texts, 2);
}

TEST(ReportCanvas, ArialIsMeasuredWithAnInstalledSansFace) {
  TFont arial{"Arial", 10};
  EXPECT_GT(ReportTextWidth(arial, "Group Total"), 0.5);
  EXPECT_LT(ReportTextWidth(arial, "Group Total"), 1.0);
  EXPECT_NEAR(ReportTextWidth({"Arial", 20}, "ID"), 2 * ReportTextWidth(arial, "ID"), 0.01);
  EXPECT_GT(ReportLineHeight(arial), 10 / 72.0);
  EXPECT_LT(ReportLineHeight(arial), 14 / 72.0);
}
