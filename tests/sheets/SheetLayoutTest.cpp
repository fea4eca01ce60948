// The page description of a print run: every page a complete sheet, the
// bubble styles, the texts and the centring on other paper widths.
#include "uSheetLayout.h"
#include "uSheetPageDrawer.h"

#include <gtest/gtest.h>

namespace {
// Positions are inches held as doubles, so comparisons allow 1e-9 of rounding from sums such as
// 0.7 + r / 6.
bool Near(double a, double b) { return std::abs(a - b) < 1e-9; }

// Picks the rectangle alternatives out of a page's variant items, keeping their drawing order.
std::vector<TRectItem> Rects(const TReportPage &page) {
  std::vector<TRectItem> out;
  for (const auto &item : page.Items())
    if (auto r = std::get_if<TRectItem>(&item)) out.push_back(*r);
  return out;
}

std::vector<TTextItem> Texts(const TReportPage &page) {
  std::vector<TTextItem> out;
  for (const auto &item : page.Items())
    if (auto t = std::get_if<TTextItem>(&item)) out.push_back(*t);
  return out;
}

// A text item may be built from several spans; the tests compare their concatenation.
std::string Joined(const TTextItem &t) {
  std::string s;
  for (const auto &span : t.Spans) s += span.Text;
  return s;
}

// Row marks: filled, outlined bars 0.194 × 0.083 inch at a side's x.
int RowMarksAt(const TReportPage &page, double x) {
  int n = 0;
  for (const auto &r : Rects(page))
    if (r.Filled && r.Outlined && Near(r.X1, x) && Near(r.X2 - r.X1, 0.194) && Near(r.Y2 - r.Y1, 0.083)) ++n;
  return n;
}

// The outline style of the bubble box whose item stands at (x, y).
std::optional<TPenStyle> BoxStyleAt(const TReportPage &page, double x, double y) {
  for (const auto &r : Rects(page))
    if (r.CornerW > 0 && Near(r.X1, x + 0.08) && Near(r.Y1, y)) return r.Pen.Style;
  return std::nullopt;
}

// The question numbers printed on a page, with their anchors.
std::map<int, std::pair<double, double>> QuestionNumbers(const TReportPage &page) {
  std::map<int, std::pair<double, double>> out;
  for (const auto &t : Texts(page))
    if (t.Align == TTextAlign::Right) out[std::stoi(Joined(t))] = {t.X, t.Y};
  return out;
}

// Row r's top in inches: rows start 0.7 inch down, a sixth of an inch apart, so row 58, the last
// of 59, starts at about 10.367.
double Row(int r) { return 0.7 + r / 6.0; }
} // namespace

// One, two and three pages (1, 111 and 330 questions) must each carry 59 marks per side and both
// top reference squares, so a short last page is laid out like a full one.
TEST(SheetLayout, EveryPageCarriesAllRowMarksAndReferenceSquares) {
  for (int n : {1, 111, 330}) {
    TReportDoc doc = LayoutAnswerSheets(4, n);
    for (const auto &page : doc.Pages()) {
      EXPECT_EQ(RowMarksAt(page, 0.29875), 59) << n;
      EXPECT_EQ(RowMarksAt(page, 8.0), 59) << n;
      int squares = 0;
      // Reference squares are filled but not outlined; that condition keeps the filled and
      // outlined row marks out of this count.
      for (const auto &r : Rects(page))
        squares += r.Filled && !r.Outlined && Near(r.Y1, 0.25) && Near(r.Y2, 0.5) && Near(r.X2 - r.X1, 0.25) &&
                   (Near(r.X1, 0.25) || Near(r.X1, 8.0));
      EXPECT_EQ(squares, 2);
    }
  }
}

// With four digits the ID grid takes rows 0-7. The left column then holds questions 1-51 in rows
// 8-58 and the right column holds 52-110 in rows 0-58, and question 111 starts page 2's left
// column at row 8.
TEST(SheetLayout, QuestionsSitInTheirRowsAcrossPageBreaks) {
  TReportDoc doc = LayoutAnswerSheets(4, 111);
  ASSERT_EQ(doc.PageCount(), 2);
  auto first = QuestionNumbers(doc.Pages()[0]), second = QuestionNumbers(doc.Pages()[1]);
  ASSERT_EQ(first.size(), 110u);
  // Question numbers are right-aligned at 0.875 inch into the column and sit 0.08 inch below their
  // row's top.
  EXPECT_TRUE(Near(first[1].first, 0.875) && Near(first[1].second, Row(8) + 0.08));
  EXPECT_TRUE(Near(first[51].first, 0.875) && Near(first[51].second, Row(58) + 0.08));
  EXPECT_TRUE(Near(first[52].first, 4.875) && Near(first[52].second, Row(0) + 0.08));
  EXPECT_TRUE(Near(first[110].first, 4.875) && Near(first[110].second, Row(58) + 0.08));
  ASSERT_EQ(second.size(), 1u); // no right column on page 2
  EXPECT_TRUE(Near(second[111].first, 0.875) && Near(second[111].second, Row(8) + 0.08));

  // Nine digits use two rows each, 18 in all, so question 1 moves down to row 18.
  auto nine = QuestionNumbers(LayoutAnswerSheets(9, 1).Pages()[0]);
  ASSERT_EQ(nine.size(), 1u);
  EXPECT_TRUE(Near(nine[1].second, Row(18) + 0.08)); // row 19, below 18 identification rows
}

// Odd questions get solid outlines and even ones dotted, whatever their row: question 51 ends the
// left column solid, and 52 opens the right column dotted.
TEST(SheetLayout, BubbleOutlinesAlternateSolidAndDotted) {
  const TReportPage page = LayoutAnswerSheets(4, 53).Pages()[0];
  for (auto [question, x, row, style] :
       std::vector<std::tuple<int, double, int, TPenStyle>>{{1, 0.5, 8, TPenStyle::Solid},
                                                            {2, 0.5, 9, TPenStyle::Dotted},
                                                            {51, 0.5, 58, TPenStyle::Solid},
                                                            {52, 4.5, 0, TPenStyle::Dotted},
                                                            {53, 4.5, 1, TPenStyle::Solid}}) {
    // The six answer boxes A-F start 0.59375 inch into the column item and sit 0.5 inch apart; all
    // boxes of one question share its style.
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(BoxStyleAt(page, x + 0.59375 + 0.5 * k, Row(row)), style) << "question " << question << " bubble " << k;
  }
  // Identification grid: each digit group's two rows share the group's style.
  for (auto [row, style] : std::vector<std::pair<int, TPenStyle>>{{0, TPenStyle::Solid},
                                                                  {1, TPenStyle::Solid},
                                                                  {2, TPenStyle::Dotted},
                                                                  {3, TPenStyle::Dotted},
                                                                  {4, TPenStyle::Solid},
                                                                  {7, TPenStyle::Dotted}}) {
    // Digit values 0-4 sit in a group's first row and 5-9 in its second, with item x from 1.59375
    // in 0.5 steps. Groups alternate starting solid, so row 7, the fourth digit's second row, is
    // dotted.
    for (int j = 0; j < 5; ++j) EXPECT_EQ(BoxStyleAt(page, 1.59375 + 0.5 * j, Row(row)), style) << row << "," << j;
  }
}

TEST(SheetLayout, TextsOfTheIdentificationBlock) {
  for (auto [d, number] : std::vector<std::pair<int, std::string>>{{4, "330040100"}, {9, "300090100"}}) {
    std::vector<std::string> plain, upwards;
    for (const auto &t : Texts(LayoutAnswerSheets(d, 1).Pages()[0]))
      (t.QuarterTurns == 1 ? upwards : plain).push_back(Joined(t));
    ASSERT_EQ(upwards.size(), 3u);
    EXPECT_EQ(upwards[0], "mark only one bubble");
    EXPECT_EQ(upwards[1], "in each digit group");
    // rfind at position 0 tests a prefix: only the digit-count-specific form number and the six
    // spaces after it are checked, not the rest of the line.
    EXPECT_EQ(upwards[2].rfind("Form number: " + number + "      ", 0), 0u) << upwards[2];
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "ID Number"), 1);
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "1st digit"), 1);
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "3rd digit"), 1);
    // The last digit's label uses "th" for both 4 and 9, and each label must appear exactly once.
    EXPECT_EQ(std::count(plain.begin(), plain.end(), std::to_string(d) + "th digit"), 1);
  }
}

// On paper narrower than 8.5 inches everything moves left by half the
// difference; vertical positions stay.
TEST(SheetLayout, CentringCorrectionShiftsEveryHorizontalPosition) {
  // A4 at 8.27 inches is 0.23 narrower than letter, so half of that, 0.115, comes off each
  // horizontal position.
  TReportDoc letter = LayoutAnswerSheets(4, 110), a4 = LayoutAnswerSheets(4, 110, 8.27, 11.69);
  EXPECT_DOUBLE_EQ(a4.PaperWidth(), 8.27);
  const auto &a = letter.Pages()[0].Items(), &b = a4.Pages()[0].Items();
  ASSERT_EQ(a.size(), b.size());
  // Both layouts must emit items in the same order and of the same kinds, so the i-th items are
  // compared in pairs.
  for (size_t i = 0; i < a.size(); ++i) {
    std::visit(
        [&](const auto &x) {
          using T = std::decay_t<decltype(x)>;
          // std::get throws bad_variant_access if the A4 item at this index is of another kind,
          // which fails the test.
          const T &y = std::get<T>(b[i]);
          if constexpr (std::is_same_v<T, TTextItem>) {
            EXPECT_NEAR(x.X - y.X, 0.115, 1e-9);
            EXPECT_DOUBLE_EQ(x.Y, y.Y);
          } else {
            EXPECT_NEAR(x.X1 - y.X1, 0.115, 1e-9);
            EXPECT_NEAR(x.X2 - y.X2, 0.115, 1e-9);
            EXPECT_DOUBLE_EQ(x.Y1, y.Y1);
          }
        },
        a[i]);
  }
}
