// Which questions go on which page and column of a print run.
#include "uSheetPlan.h"

#include <gtest/gtest.h>

namespace {
// Each page lists the first and last question of its left and right columns; a right column given
// as 0, -1 (last below first) is empty.
struct TPlanCase {
  int Digits, Questions;
  std::vector<std::array<int, 4>> Pages; // left first, last; right first, last (0, -1 = empty)
};
} // namespace

// The ID grid repeats on every page, so each left column holds 59 minus two rows per digit (51 for
// four digits, 41 for nine), and each right column holds 59.
TEST(SheetPlan, QuestionsFillTheLeftColumnBelowTheGridThenTheRightColumn) {
  for (const TPlanCase &c : std::vector<TPlanCase>{
           {4, 110, {{1, 51, 52, 110}}},
           {4, 111, {{1, 51, 52, 110}, {111, 111, 0, -1}}},
           {9, 1, {{1, 1, 0, -1}}},
           {4, 51, {{1, 51, 0, -1}}},
           {4, 52, {{1, 51, 52, 52}}},
           {4, 330, {{1, 51, 52, 110}, {111, 161, 162, 220}, {221, 271, 272, 330}}},
           {9, 300, {{1, 41, 42, 100}, {101, 141, 142, 200}, {201, 241, 242, 300}}},
           {4, 0, {}},
       }) {
    // Zero questions give no pages at all, as the last case expects.
    auto pages = PlanSheetPages(c.Digits, c.Questions);
    ASSERT_EQ(pages.size(), c.Pages.size()) << c.Digits << "/" << c.Questions;
    for (size_t i = 0; i < pages.size(); ++i) {
      auto want = c.Pages[i];
      EXPECT_EQ(pages[i].Left.First, want[0]) << c.Questions << " page " << i + 1;
      EXPECT_EQ(pages[i].Left.Last, want[1]) << c.Questions << " page " << i + 1;
      EXPECT_EQ(pages[i].Right.Empty(), want[3] < want[2]) << c.Questions << " page " << i + 1;
      if (!pages[i].Right.Empty()) {
        EXPECT_EQ(pages[i].Right.First, want[2]);
        EXPECT_EQ(pages[i].Right.Last, want[3]);
      }
    }
  }
}

// Per page is 59 + (59 − 2 × digits) and the overall maximum is three pages: five digits give 49 +
// 59 = 108 and 324.
TEST(SheetPlan, MaximaFollowTheDigitCount) {
  for (auto [d, perPage, overall] : std::vector<std::array<int, 3>>{{4, 110, 330}, {5, 108, 324}, {9, 100, 300}}) {
    EXPECT_EQ(QuestionsPerPage(d), perPage);
    EXPECT_EQ(MaxQuestions(d), overall);
  }
}
