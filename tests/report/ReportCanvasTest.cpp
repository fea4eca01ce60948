// The line-by-line drawing model: lines left over columns, the move to the
// next column with its start block, cells and their borders.
#include "ReportFonts.h"
#include "ReportTextRuns.h"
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
  std::vector<TCellItem> cells;
  for (const auto &item : doc.Pages()[0].Items())
    if (const auto *cell = std::get_if<TCellItem>(&item)) cells.push_back(*cell);
  ASSERT_EQ(cells.size(), 2u);
  const TCellItem &q = cells[0], &b = cells[1];
  EXPECT_EQ(std::vector<double>({q.X1, q.Y1, q.X2, q.Y2}), std::vector<double>({2.25, top, 2.75, bottom}));
  EXPECT_TRUE(q.Top && !q.Bottom && q.Left && q.Right); // open at the bottom
  EXPECT_TRUE(!b.Top && b.Bottom);                      // open at the top
  EXPECT_TRUE(q.Filled);
  EXPECT_EQ(q.Fill, 0xE6E6E6u); // 10 % grey
  EXPECT_FALSE(b.Filled);
  // Centred, or at the inner margin of 0.05.
  EXPECT_EQ(CellTextItem(q).Spans[0].Text, "Q");
  EXPECT_EQ(CellTextItem(q).Align, TTextAlign::Center);
  EXPECT_DOUBLE_EQ(CellTextItem(q).X, 2.5);
  EXPECT_EQ(CellTextItem(b).Align, TTextAlign::Left);
  EXPECT_DOUBLE_EQ(CellTextItem(b).X, 2.8);
}

TEST(ReportCanvas, ArialIsMeasuredWithAnInstalledSansFace) {
  TFont arial{"Arial", 10};
  EXPECT_GT(ReportTextWidth(arial, "Group Total"), 0.5);
  EXPECT_LT(ReportTextWidth(arial, "Group Total"), 1.0);
  EXPECT_NEAR(ReportTextWidth({"Arial", 20}, "ID"), 2 * ReportTextWidth(arial, "ID"), 0.01);
  EXPECT_GT(ReportLineHeight(arial), 10 / 72.0);
  EXPECT_LT(ReportLineHeight(arial), 14 / 72.0);
}
