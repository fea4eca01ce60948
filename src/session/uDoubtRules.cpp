#include "uDoubtRules.h"

#include "uScanLine.h"

#include <algorithm>

namespace {
double Clamp01(double x) { return std::clamp(x, 0.0, 1.0); }

// The windows of a group ordered by their darkness: the darkest and the next.
struct TRanking {
  int Darkest = 0;
  double First = 0, Second = 0;
};

TRanking Rank(const std::vector<float> &dark) {
  TRanking r;
  r.Darkest = static_cast<int>(std::max_element(dark.begin(), dark.end()) - dark.begin());
  r.First = dark[r.Darkest];
  for (size_t i = 0; i < dark.size(); ++i)
    if (static_cast<int>(i) != r.Darkest) r.Second = std::max(r.Second, static_cast<double>(dark[i]));
  return r;
}

TMarkCall Call(int read, int likely, const char *reason, double confidence) {
  return {read, likely, reason, Clamp01(confidence)};
}

// Nothing read: a mark well above paper that stayed under the threshold is
// a light one; it is the likely answer when it stands out from the rest.
TMarkCall JudgeBlank(const TRanking &r, double threshold, const TDoubtRules &rules, bool idDigit) {
  if (r.First < rules.LightFrom) return idDigit ? Call(kNoMark, kNoMark, "id", 0.5) : TMarkCall{};
  if (r.First - r.Second < rules.StandOut) return Call(kNoMark, kNoMark, "light", 0.5);
  const double span = std::max(threshold - rules.LightFrom, 1.0);
  return Call(kNoMark, r.Darkest, "light", 0.5 + 0.5 * (r.First - rules.LightFrom) / span);
}

// One window read: in doubt when the next one is nearly as dark, or when the
// one read is barely over the threshold.
TMarkCall JudgeSingle(int read, const std::vector<float> &dark, double threshold, const TDoubtRules &rules) {
  const double mark = dark[read];
  double next = 0;
  for (size_t i = 0; i < dark.size(); ++i)
    if (static_cast<int>(i) != read) next = std::max(next, static_cast<double>(dark[i]));
  if (next >= rules.LightFrom && mark - next < rules.CloseGap)
    return Call(read, read, "close", 0.5 * std::max(mark - next, 0.0) / std::max(rules.CloseGap, 1.0));
  if (mark < threshold + rules.FaintMargin)
    return Call(read, read, "faint", 0.5 + 0.5 * (mark - threshold) / std::max(rules.FaintMargin, 1.0));
  return {read, read, "", 1};
}

// Several windows read: one far darker than the rest is an answer beside an
// erasure; two solid ones are a double the student made; anything between
// is too close to tell.
TMarkCall JudgeSeveral(const TRanking &r, const TDoubtRules &rules, bool idDigit) {
  const double gap = r.First - r.Second;
  if (gap >= rules.ErasedGap)
    return Call(kSeveralMarks, r.Darkest, "erased",
                0.5 + 0.5 * (gap - rules.ErasedGap) / std::max(100 - rules.ErasedGap, 1.0));
  if (r.Second >= rules.SolidFrom)
    return idDigit ? Call(kSeveralMarks, kSeveralMarks, "id", 0.5) : TMarkCall{kSeveralMarks, kSeveralMarks, "", 1};
  return Call(kSeveralMarks, kSeveralMarks, "close", 0.5 * gap / std::max(rules.ErasedGap, 1.0));
}

TMarkCall Judge(const std::vector<bool> &filled, const std::vector<float> &dark, double threshold,
                const TDoubtRules &rules, bool idDigit) {
  if (dark.empty() || dark.size() != filled.size()) return Call(kNoMark, kNoMark, "unread", 0);
  const int count = static_cast<int>(std::count(filled.begin(), filled.end(), true));
  const TRanking r = Rank(dark);
  if (count == 0) return JudgeBlank(r, threshold, rules, idDigit);
  if (count == 1) {
    const int read = static_cast<int>(std::find(filled.begin(), filled.end(), true) - filled.begin());
    return JudgeSingle(read, dark, threshold, rules);
  }
  return JudgeSeveral(r, rules, idDigit);
}
} // namespace

TMarkCall JudgeQuestion(const std::vector<bool> &filled, const std::vector<float> &dark, double threshold,
                        const TDoubtRules &rules) {
  return Judge(filled, dark, threshold, rules, false);
}

TMarkCall JudgeDigit(const std::vector<bool> &filled, const std::vector<float> &dark, double threshold,
                     const TDoubtRules &rules) {
  return Judge(filled, dark, threshold, rules, true);
}

namespace {
// The windows of `count` bubbles of a row from sampling position `first`
// (0-based; "A" is 0): filled when the row line names the position.
void AddWindows(const std::string &row, const std::vector<float> &dark, int first, int count, std::vector<bool> &filled,
                std::vector<float> &darks) {
  for (int k = first; k < first + count; ++k) {
    filled.push_back(row.find(static_cast<char>('A' + k)) != std::string::npos);
    darks.push_back(k < static_cast<int>(dark.size()) ? dark[k] : 0.0f);
  }
}

struct TRowView {
  const std::vector<std::string> &Rows;
  const std::vector<std::vector<float>> &Darks;
  const std::string &Line(int row) const { return Rows[row - 1]; }
  const std::vector<float> &Dark(int row) const { return Darks[row - 1]; }
  bool Sampled(int row) const { return Line(row) != "x" && !Dark(row).empty(); }
};

// A question's six bubbles: "B".."G" in the left column, "J".."O" in the right.
TMarkCall QuestionCall(const TRowView &v, int row, bool left, double threshold, const TDoubtRules &rules) {
  if (!v.Sampled(row)) return Call(kNoMark, kNoMark, "unread", 0);
  std::vector<bool> filled;
  std::vector<float> dark;
  AddWindows(v.Line(row), v.Dark(row), left ? 1 : 9, 6, filled, dark);
  return JudgeQuestion(filled, dark, threshold, rules);
}

// Digit i's values 0..4 on row 2i − 1 and 5..9 on row 2i, bubbles "C".."G".
TMarkCall DigitCall(const TRowView &v, int digit, double threshold, const TDoubtRules &rules) {
  const int first = 2 * digit - 1;
  if (!v.Sampled(first) || !v.Sampled(first + 1)) return Call(kNoMark, kNoMark, "unread", 0);
  std::vector<bool> filled;
  std::vector<float> dark;
  AddWindows(v.Line(first), v.Dark(first), 2, 5, filled, dark);
  AddWindows(v.Line(first + 1), v.Dark(first + 1), 2, 5, filled, dark);
  return JudgeDigit(filled, dark, threshold, rules);
}
} // namespace

TSheetCalls JudgeSheet(const std::vector<std::string> &rows, const std::vector<std::vector<float>> &darks, int idDigits,
                       double threshold, const TDoubtRules &rules) {
  TSheetCalls calls;
  if (rows.size() != static_cast<size_t>(kSheetRows) || darks.size() != rows.size()) return calls;
  const TRowView view{rows, darks};
  const int d = std::clamp(idDigits, 0, kSheetRows / 2);
  for (int i = 1; i <= d; ++i) calls.Digits.push_back(DigitCall(view, i, threshold, rules));
  // Answer positions as the scan line orders them: the left column below
  // the ID grid, then the whole right column.
  for (int row = 2 * d + 1; row <= kSheetRows; ++row)
    calls.Questions.push_back(QuestionCall(view, row, true, threshold, rules));
  for (int row = 1; row <= kSheetRows; ++row)
    calls.Questions.push_back(QuestionCall(view, row, false, threshold, rules));
  return calls;
}
