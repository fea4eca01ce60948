#pragma once
// Which questions a print run puts on which page and column. The left
// column loses its first 2 × digits rows to the identification grid; the
// right column holds a full 59 rows.
#include <vector>

struct TQuestionRange {
  int First = 1, Last = 0; // inclusive; Last < First when the column is empty
  bool Empty() const { return Last < First; }
  int Count() const { return Empty() ? 0 : Last - First + 1; }
};

struct TSheetPagePlan {
  TQuestionRange Left, Right;
};

// Questions per page with d digits: 118 − 2 × d.
int QuestionsPerPage(int digits);
// The most questions one print run takes: three full pages, 354 − 6 × d.
int MaxQuestions(int digits);

// The pages of a run of `questions` questions, numbered from 1.
std::vector<TSheetPagePlan> PlanSheetPages(int digits, int questions);
