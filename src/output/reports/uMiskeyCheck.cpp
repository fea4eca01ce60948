/*
 * Collects the questions that the item statistics flag as miskeyed and words a reminder to check
 * them.
 */
#include "uMiskeyCheck.h"

#include "uItemResponses.h"

std::vector<int> MiskeyedQuestions(TestSession &s) {
  std::vector<int> questions;
  for (const TItemStat &item : SessionItemStatistics(s).Items)
    if (item.Flagged(kFlagMiskey)) questions.push_back(item.Question);
  return questions;
}

std::string MiskeyCheckText(const std::vector<int> &questions) {
  if (questions.empty()) return "";
  std::string text = questions.size() == 1 ? "Check the key of question " : "Check the key of questions ";
  // Only the first number goes without a comma: {4, 9, 12} gives "questions 4, 9, 12".
  for (size_t i = 0; i < questions.size(); ++i) text += (i ? ", " : "") + std::to_string(questions[i]);
  return text;
}
