#pragma once
// What the analysis report knows about a scored test: per student the
// number correct and the score (kbmSD), the distribution of scores
// (kbmGraph), how often each answer position was chosen per question
// (kbmPopNum), the class statistics, and the export files of its sections.
#include "TMemTable.h"
#include "uItemStatistics.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class TestSession;

struct TAnalysisStatistics {
  double AverageCorrect = 0, AveragePercentCorrect = 0, AverageScore = 0, AveragePercentScore = 0;
  double CorrectSD = 0, PercentCorrectSD = 0, ScoreSD = 0, ScorePercentSD = 0;
};

class TAnalysis {
public:
  // Reads the session's key, students (in ID order) and labels.
  explicit TAnalysis(TestSession &s);

  TMemTable kbmSD{"kbmSD"}, kbmGraph{"kbmGraph"}, kbmPopNum{"kbmPopNum"};

  int Questions() const { return FQuestions; }
  int Students() const { return kbmSD.RecordCount(); }
  double TotalPossible() const { return FTotal; }
  const std::string &OddLabels() const { return FOdd; }
  const std::string &EvenLabels() const { return FEven; }

  // Fills kbmPopNum the first time it is asked for.
  const TMemTable &Popularity();
  // "A", or "A/F" when the odd and even labels of the position differ.
  std::string PositionHeading(int position) const; // 1..6
  // The count of the key's answer: ambiguous, blank or its position's count.
  int KeyCount(int row);
  // The question's counts in report order: positions 1..6, blank, ambiguous.
  std::array<int, 8> Counts(int row);
  // Whether count k (0..7, as in Counts) is the key's column.
  bool IsKeyColumn(int row, int k);
  // round(c ÷ N × 1000) ÷ 10; 0 without students.
  double Percent(int count) const;

  // unbiased: divide by N − 1, else by N; a divisor of 0 gives 0.
  TAnalysisStatistics Statistics(bool unbiased) const;

  std::vector<std::string> PointValues() const, PenaltyValues() const; // per question, as stored
  bool HasPenalty() const;                                             // any penalty that is a non-zero number

  // The section files (CR LF lines, replaced when they exist). EUserError
  // when one cannot be written.
  void WritePointValues(const std::string &base) const;
  void WritePenaltyValues(const std::string &base) const;
  void WritePopNumbers(const std::string &base);
  void WritePopPercent(const std::string &base);
  void WriteScoreDist(const std::string &base) const;
  void WriteItemStats(const std::string &base);

  // Item statistics of the class, computed the first time they are asked for.
  const TItemStatistics &ItemStatistics();

private:
  void AddScore(double score);
  std::vector<std::string> PopLines(bool percent);
  TestSession &FSession;
  int FQuestions = 0;
  double FTotal = 0;
  std::string FOdd, FEven;
  bool FPopularityDone = false;
  std::optional<TItemStatistics> FItemStatistics;
};

// The number texts of the report: general form, up to 10 significant digits.
std::string AnalysisNumber(double x);
