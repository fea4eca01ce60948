/*
 * Builds the analysis report's figures from a scored session. The constructor walks the students
 * once: it fills kbmSD with each student's number correct and score, and kbmGraph with how often
 * each distinct score occurs. Popularity builds kbmPopNum lazily, one row per question with eight
 * choice counts. Counts, KeyCount, IsKeyColumn and PopLines all go through Popularity, so
 * whichever is called first builds the table. Statistics reads kbmSD and kbmGraph back. The Write
 * functions turn the same values into tab-separated files named by a base path plus a fixed
 * suffix. Item statistics are computed once and cached.
 */
#include "uAnalysis.h"

#include "EUserError.h"
#include "TestSession.h"
#include "TextNumbers.h"
#include "uAnswerColumns.h"
#include "uExportFile.h"
#include "uExportRecords.h"
#include "uItemResponses.h"
#include "uItemStatsFile.h"
#include "uScoring.h"

#include <cmath>

namespace {
// Count fields in report order: positions 1 to 6, blank, ambiguous. Index k here matches Counts,
// IsKeyColumn and the columns AnswerColumn returns.
const char *const kCountFields[8] = {"npA", "npB", "npC", "npD", "npE", "npF", "npBlank", "npAmbiguous"};

// round(x × 10^d) ÷ 10^d, half to even.
double Round(double x, int decimals) {
  // Round(2.25, 1) scales to 22.5, which rounds half-to-even to 22, giving 2.2. Round(2.75, 1)
  // gives 27.5, then 28, then 2.8.
  double scale = std::pow(10.0, decimals);
  return RoundHalfEven(x * scale) / scale;
}

// A number field read as held (its text would keep only 15 digits).
double NumberAt(const TMemTable &t, int row, const char *field) {
  // A value held as neither a double nor an integer reads as 0.
  const TFieldValue &v = t.ValueAt(row, t.FieldIndex(field));
  if (const auto *d = std::get_if<double>(&v)) return *d;
  if (const auto *i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
  return 0;
}

// A zero denominator gives 0, so averages over no students are 0.
double Ratio(double a, double b) { return b == 0 ? 0 : a / b; }

// round(a ÷ b × 1000) ÷ 10: a percentage with one decimal; 0 when b is 0.
double Percent1(double a, double b) { return b == 0 ? 0 : RoundHalfEven(a / b * 1000) / 10; }

double Deviation(const std::vector<double> &values, double mean, int divisor) {
  // With one student and the unbiased method, the divisor is 0 and the deviation is 0.
  if (divisor <= 0) return 0;
  double sum = 0;
  // Each value is rounded to a whole number before its distance from the mean is taken, so a
  // percentage of 77.8 counts as 78.
  for (double v : values) sum += (RoundHalfEven(v) - mean) * (RoundHalfEven(v) - mean);
  return std::sqrt(sum / divisor);
}

void WriteLines(const std::string &path, const std::vector<std::string> &lines) {
  TExportFile file(path);
  for (const auto &line : lines) file.WriteLine(line);
  file.Close();
}
} // namespace

std::string AnalysisNumber(double x) { return FormatGeneral(x, 10); }

TAnalysis::TAnalysis(TestSession &s)
    : FSession(s), FQuestions(s.RelevantQuestions), FTotal(s.SumOfPointValues()), FOdd(SixLabels(s.OddLbls)),
      FEven(SixLabels(s.EvenLbls)) {
  // kbmSD gets one row per student, in the order ForEachStudentById visits them. Statistics later
  // reads its rows by index.
  kbmSD.AddField("QCorrect", TFieldType::Integer);
  kbmSD.AddField("PQCorrect", TFieldType::Float);
  kbmSD.AddField("TPoints", TFieldType::Float);
  kbmSD.AddField("PTPoints", TFieldType::Float);
  kbmSD.Open();
  kbmGraph.AddField("gScore", TFieldType::Float);
  kbmGraph.AddField("gQty", TFieldType::Integer);
  kbmGraph.SetIndexField("gScore");
  kbmGraph.Open();
  ForEachStudentById(s, [&](int64_t) {
    int correct = 0;
    for (int q = 1; q <= FQuestions; ++q)
      if (StudentAnswer(s, q) == KeyAnswer(s, q)) ++correct;
    // RecordScore is given no ID, so it reads the student the loop has made current.
    const double score = RecordScore(s);
    kbmSD.Append();
    kbmSD.SetInteger("QCorrect", correct);
    kbmSD.SetFloat("PQCorrect", Percent1(correct, FQuestions));
    kbmSD.SetFloat("TPoints", score);
    // With a total of zero possible points, the percentage is 0.
    kbmSD.SetFloat("PTPoints", Percent1(score, FTotal));
    kbmSD.Post();
    AddScore(score);
  });
}

void TAnalysis::AddScore(double score) {
  // The scan looks for an exactly equal score. Scores 7, 8, 7 give rows (7, 2) and (8, 1).
  for (int i = 0; i < kbmGraph.RecordCount(); ++i) {
    kbmGraph.MoveTo(i);
    if (kbmGraph.AsFloat("gScore") == score) {
      kbmGraph.Edit();
      kbmGraph.SetInteger("gQty", kbmGraph.AsInteger("gQty") + 1);
      kbmGraph.Post();
      return;
    }
  }
  kbmGraph.Append();
  kbmGraph.SetFloat("gScore", score);
  kbmGraph.SetInteger("gQty", 1);
  kbmGraph.Post();
}

std::string TAnalysis::PositionHeading(int p) const {
  // p runs 1 to 6 and indexes the six labels. Odd label "A" with even label "F" gives the heading
  // "A/F".
  const char odd = FOdd[p - 1], even = FEven[p - 1];
  return odd == even ? std::string(1, odd) : std::string(1, odd) + "/" + std::string(1, even);
}

const TMemTable &TAnalysis::Popularity() {
  // The table is built only once. Later calls return it unchanged, even if the session has changed
  // since.
  if (FPopularityDone) return kbmPopNum;
  FPopularityDone = true;
  kbmPopNum.AddField("npQuestion", TFieldType::Integer);
  kbmPopNum.AddField("npAnswer", TFieldType::Text, 1);
  for (const char *f : kCountFields) kbmPopNum.AddField(f, TFieldType::Integer);
  kbmPopNum.Open();
  for (int q = 1; q <= FQuestions; ++q) {
    kbmPopNum.Append();
    kbmPopNum.SetInteger("npQuestion", q);
    kbmPopNum.SetString("npAnswer", KeyAnswer(FSession, q));
    for (const char *f : kCountFields) kbmPopNum.SetInteger(f, 0);
    kbmPopNum.Post();
  }
  // AnswerColumn maps a student's answer to a count index 0 to 7. Answers it maps to kNoColumn are
  // not counted.
  std::vector<std::array<int, 8>> counts(FQuestions, std::array<int, 8>{});
  ForEachStudentById(FSession, [&](int64_t) {
    for (int q = 1; q <= FQuestions; ++q) {
      const int column = AnswerColumn(StudentAnswer(FSession, q), FOdd, FEven);
      if (column != kNoColumn) ++counts[q - 1][column];
    }
  });
  // Rows were appended in question order, so row q − 1 holds question q.
  for (int q = 1; q <= FQuestions; ++q) {
    kbmPopNum.MoveTo(q - 1);
    kbmPopNum.Edit();
    for (int k = 0; k < 8; ++k) kbmPopNum.SetInteger(kCountFields[k], counts[q - 1][k]);
    kbmPopNum.Post();
  }
  return kbmPopNum;
}

std::array<int, 8> TAnalysis::Counts(int row) {
  const TMemTable &t = Popularity();
  std::array<int, 8> counts{};
  for (int k = 0; k < 8; ++k) counts[k] = static_cast<int>(NumberAt(t, row, kCountFields[k]));
  return counts;
}

bool TAnalysis::IsKeyColumn(int row, int k) {
  const std::string key = Popularity().StringAt(row, "npAnswer");
  // An empty key marks no column.
  if (key.empty()) return false;
  // Count 6 (blank) matches a key of "-", and count 7 (ambiguous) matches "?".
  if (k == 6) return key == "-";
  if (k == 7) return key == "?";
  // The key is looked for in the position's heading, so heading "A/F" matches key "A" or "F".
  return PositionHeading(k + 1).find(key) != std::string::npos;
}

int TAnalysis::KeyCount(int row) {
  // The key is mapped through the same AnswerColumn as the students' answers. A key it cannot
  // place counts 0.
  const int column = AnswerColumn(Popularity().StringAt(row, "npAnswer"), FOdd, FEven);
  return column == kNoColumn ? 0 : Counts(row)[column];
}

// Three of eight students gives 37.5.
double TAnalysis::Percent(int count) const { return Percent1(count, Students()); }

TAnalysisStatistics TAnalysis::Statistics(bool unbiased) const {
  TAnalysisStatistics st;
  const int n = Students();
  std::vector<double> correct, pCorrect, points, pPoints;
  double sumCorrect = 0;
  for (int i = 0; i < n; ++i) {
    correct.push_back(NumberAt(kbmSD, i, "QCorrect"));
    pCorrect.push_back(NumberAt(kbmSD, i, "PQCorrect"));
    points.push_back(NumberAt(kbmSD, i, "TPoints"));
    pPoints.push_back(NumberAt(kbmSD, i, "PTPoints"));
    sumCorrect += correct.back();
  }
  // The average is rounded to one decimal before the percentage is taken from it. 23 correct over
  // 3 students is 7.67, which becomes 7.7; with 10 questions that gives 77.0.
  st.AverageCorrect = Round(Ratio(sumCorrect, n), 1);
  st.AveragePercentCorrect = Percent1(st.AverageCorrect, FQuestions);
  // Each distinct score is rounded to a whole number before it is weighted.
  double weighted = 0, quantity = 0;
  for (int i = 0; i < kbmGraph.RecordCount(); ++i) {
    const double qty = NumberAt(kbmGraph, i, "gQty");
    // Scores 7.5 held twice and 8.5 held once both round half-to-even to 8. That gives (2 × 8 + 1
    // × 8) ÷ 3 = 8.0.
    weighted += qty * RoundHalfEven(NumberAt(kbmGraph, i, "gScore"));
    quantity += qty;
  }
  st.AverageScore = Round(Ratio(weighted, quantity), 1);
  st.AveragePercentScore = Percent1(st.AverageScore, FTotal);
  const int divisor = unbiased ? n - 1 : n;
  // Deviations are taken from the rounded averages computed above.
  st.CorrectSD = Deviation(correct, st.AverageCorrect, divisor);
  st.PercentCorrectSD = Deviation(pCorrect, st.AveragePercentCorrect, divisor);
  st.ScoreSD = Deviation(points, st.AverageScore, divisor);
  st.ScorePercentSD = Deviation(pPoints, st.AveragePercentScore, divisor);
  return st;
}

std::vector<std::string> TAnalysis::PointValues() const {
  std::vector<std::string> v;
  for (int q = 1; q <= FQuestions; ++q) v.push_back(KeyPoints(FSession, q));
  return v;
}

std::vector<std::string> TAnalysis::PenaltyValues() const {
  std::vector<std::string> v;
  for (int q = 1; q <= FQuestions; ++q) v.push_back(KeyPenalty(FSession, q));
  return v;
}

bool TAnalysis::HasPenalty() const {
  for (const auto &p : PenaltyValues())
    if (TextToFloat(p, 0) != 0) return true;
  return false;
}

namespace {
// Lines read "1\t5", "2\t5", numbered from 1.
std::vector<std::string> Numbered(const std::vector<std::string> &values) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < values.size(); ++i) lines.push_back(std::to_string(i + 1) + "\t" + values[i]);
  return lines;
}
} // namespace

void TAnalysis::WritePointValues(const std::string &base) const {
  WriteLines(base + "_PointValues.txt", Numbered(PointValues()));
}

void TAnalysis::WritePenaltyValues(const std::string &base) const {
  WriteLines(base + "_PenaltyValues.txt", Numbered(PenaltyValues()));
}

std::vector<std::string> TAnalysis::PopLines(bool percent) {
  std::string heading = "Quest.\tCorrect\tAnswer\t";
  // With labels differing at position 1, the heading runs "Quest.\tCorrect\tAnswer\tA/F\t..." and
  // ends in "-\t?".
  for (int p = 1; p <= 6; ++p) heading += PositionHeading(p) + "\t";
  std::vector<std::string> lines{heading + "-\t?"};
  // Counts are written as whole numbers, or as Percent of the student count followed by "%".
  auto text = [&](int c) { return percent ? AnalysisNumber(Percent(c)) + "%" : std::to_string(c); };
  for (int row = 0; row < FQuestions; ++row) {
    std::string line =
        std::to_string(row + 1) + "\t" + text(KeyCount(row)) + "\t" + Popularity().StringAt(row, "npAnswer");
    for (int c : Counts(row)) line += "\t" + text(c);
    lines.push_back(line);
  }
  return lines;
}

void TAnalysis::WritePopNumbers(const std::string &base) { WriteLines(base + "_PopNumbers.txt", PopLines(false)); }

void TAnalysis::WritePopPercent(const std::string &base) { WriteLines(base + "_PopPercent.txt", PopLines(true)); }

void TAnalysis::WriteScoreDist(const std::string &base) const {
  std::vector<std::string> lines{"Score\tQty"};
  // Scores are written with up to 15 significant digits, and quantities as their stored text.
  for (int i = 0; i < kbmGraph.RecordCount(); ++i)
    lines.push_back(FormatGeneral(NumberAt(kbmGraph, i, "gScore"), 15) + "\t" + kbmGraph.StringAt(i, "gQty"));
  WriteLines(base + "_ScoreDist.txt", lines);
}

const TItemStatistics &TAnalysis::ItemStatistics() {
  // Computed on the first call and cached for later ones.
  if (!FItemStatistics) FItemStatistics = SessionItemStatistics(FSession);
  return *FItemStatistics;
}

void TAnalysis::WriteItemStats(const std::string &base) {
  WriteItemStatsFile(base + kItemStatsSuffix, ItemStatistics());
}
