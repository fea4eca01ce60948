#pragma once
// Classical item statistics of a scored test: how easy each question was,
// how well it told stronger students from weaker ones, how its answers were
// spread, how reliable the whole test is, and flags for the questions worth
// a look — above all a key that may be wrong. Pure computation over the
// points each student earned on each question.
#include "uAnswerColumns.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A figure that cannot be computed (too few students, no variance) is empty.
using TStatValue = std::optional<double>;

// What the statistics read: per student (ascending ID) and question, the
// points earned, the answer's column and whether it was right.
struct TItemResponses {
  int Students = 0, Questions = 0;
  std::vector<int64_t> Ids;       // per student
  std::vector<double> Earned;     // [student * Questions + question]
  std::vector<int8_t> Column;     // the same cells: AnswerColumn, or kNoColumn
  std::vector<uint8_t> Right;     // the same cells: 1 when the answer equals the key
  std::vector<double> PointValue; // per question
  std::vector<std::string> Key;   // per question, as the key holds it
  std::vector<int> KeyColumn;     // per question: the key's column, or kNoColumn

  void Resize(int students, int questions);
  size_t Cell(int student, int question) const { return size_t(student) * Questions + question; }
};

inline const char *const kFlagNegative = "negative", *const kFlagLow = "low", *const kFlagMiskey = "miskey",
                         *const kFlagEasy = "easy", *const kFlagHard = "hard";

struct TItemStat {
  int Question = 0; // 1-based
  std::string Key;
  TStatValue Facility, SD, Discrimination, PointBiserial, UpperLower, Efficiency, AlphaIfDeleted;
  // Per answer column (positions 1..6, blank, ambiguous): the share of the
  // students who chose it, and the mean rest-of-test score of those.
  std::array<TStatValue, kAnswerColumns> Share, MeanRest;
  std::vector<std::string> Flags; // in the order negative, low, miskey, easy, hard
  bool Flagged(const std::string &flag) const;
};

struct TTestStat {
  int Students = 0, Questions = 0;
  TStatValue Mean, SD, Median, Min, Max, Skewness, Kurtosis, Alpha, SEM;
};

struct TItemStatistics {
  std::vector<TItemStat> Items;
  TTestStat Test;
};

// The share of the class in each of the upper and lower groups.
inline constexpr double kGroupShare = 0.27;

TItemStatistics ComputeItemStatistics(const TItemResponses &r);

// The flags joined with commas ("miskey,hard"); empty when none.
std::string FlagsText(const TItemStat &item);
