/*
 * Computes item and test statistics from TItemResponses. The TItemComputer constructor sums each
 * student's total and each question's centred sum of squares once. Item then fills the shared X
 * and Rest buffers with one question's points and rest scores and derives that question's figures,
 * choice shares, upper–lower result and flags. Item overwrites those buffers on each call. Test
 * only summarises the totals.
 */
#include "uItemStatistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

void TItemResponses::Resize(int students, int questions) {
  Students = students;
  Questions = questions;
  // Cells are student-major: with 3 questions, student 2's question 1 is cell 2*3+1 = 7.
  const size_t cells = size_t(students) * questions;
  Ids.assign(students, 0);
  Earned.assign(cells, 0);
  Column.assign(cells, kNoColumn);
  Right.assign(cells, 0);
  PointValue.assign(questions, 0);
  Key.assign(questions, "");
  KeyColumn.assign(questions, kNoColumn);
}

bool TItemStat::Flagged(const std::string &flag) const {
  return std::find(Flags.begin(), Flags.end(), flag) != Flags.end();
}

std::string FlagsText(const TItemStat &item) {
  std::string text;
  for (const auto &f : item.Flags) text += (text.empty() ? "" : ",") + f;
  return text;
}

namespace {
// Mean and centred sum of squares; a column whose values are all equal has
// no variance, whatever residue the sums would leave.
struct TSpread {
  double Mean = 0, SumSquares = 0;
  bool Constant = true;
};

TSpread Spread(const std::vector<double> &v) {
  TSpread s;
  // Empty input stays Constant with a zero mean, so correlation and alpha treat it as having no
  // variance.
  if (v.empty()) return s;
  s.Mean = std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
  for (double x : v) {
    s.SumSquares += (x - s.Mean) * (x - s.Mean);
    // Constant relies on exact equality with the first value, which is why totals and rest scores
    // pass through Decimal first.
    s.Constant = s.Constant && x == v.front();
  }
  if (s.Constant) s.SumSquares = 0;
  return s;
}

double CentredCross(const std::vector<double> &a, double ma, const std::vector<double> &b, double mb) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += (a[i] - ma) * (b[i] - mb);
  return sum;
}

TStatValue Correlation(const std::vector<double> &a, const TSpread &sa, const std::vector<double> &b,
                       const TSpread &sb) {
  // Both sums of squares are nonzero here, so the square root and the division are defined.
  if (a.size() < 2 || sa.Constant || sb.Constant) return std::nullopt;
  return CentredCross(a, sa.Mean, b, sb.Mean) / std::sqrt(sa.SumSquares * sb.SumSquares);
}

// Totals and rest scores as the decimals they are: 0.1 + 0.2 must equal 0.3,
// so that equal scores tie (and ties go by ID) and a class whose scores are
// all equal has no variance.
double Decimal(double x) { return std::round(x * 1e9) / 1e9; }
// Rest scores are compared as integer millionths, so a rest of 2.5 gives the key 2500000 and equal
// rests tie exactly.
int64_t OrderKey(double rest) { return std::llround(rest * 1e6); }

// Cronbach's alpha of k parts from the sum of their variances and the
// variance of their total (both as sums of squares over the same N).
TStatValue Alpha(int k, double partSquares, const TSpread &total, int students) {
  // With k = 4, item squares summing to 6 and total squares 12, alpha is 4/3 × (1 − 0.5) ≈ 0.667.
  // The common N cancels in the ratio.
  if (k < 2 || students < 2 || total.Constant) return std::nullopt;
  return k / (k - 1.0) * (1 - partSquares / total.SumSquares);
}

class TItemComputer {
public:
  explicit TItemComputer(const TItemResponses &r)
      : R(r), N(r.Students), Total(N, 0.0), X(N), Rest(N), RestKey(N), Order(N),
        Group(std::lround(std::floor(kGroupShare * N + 0.5))) {
    for (int i = 0; i < N; ++i)
      for (int q = 0; q < R.Questions; ++q) Total[i] += R.Earned[R.Cell(i, q)];
    for (double &t : Total) t = Decimal(t);
    TotalSpread = Spread(Total);
    for (int q = 0; q < R.Questions; ++q) {
      Gather(q);
      ItemSquares.push_back(Spread(X).SumSquares);
    }
    SumItemSquares = std::accumulate(ItemSquares.begin(), ItemSquares.end(), 0.0);
  }

  TItemStat Item(int q) {
    Gather(q);
    TItemStat s;
    s.Question = q + 1;
    s.Key = R.Key[q];
    const TSpread sx = Spread(X), sr = Spread(Rest);
    // Facility is the mean earned over the point value, so penalties can push it below 0. It stays
    // empty for a zero-point question.
    if (N >= 1 && R.PointValue[q] != 0) s.Facility = sx.Mean / R.PointValue[q];
    if (N >= 2) s.SD = std::sqrt(sx.SumSquares / (N - 1));
    // Discrimination correlates with the rest score, which is the total without this question, so
    // the item is not set against itself. PointBiserial uses the full total.
    s.Discrimination = Correlation(X, sx, Rest, sr);
    s.PointBiserial = Correlation(X, sx, Total, TotalSpread);
    s.Efficiency = Efficiency(sx, sr);
    if (R.Questions >= 3 && N >= 2 && !sr.Constant)
      s.AlphaIfDeleted =
          (R.Questions - 1.0) / (R.Questions - 2.0) * (1 - (SumItemSquares - ItemSquares[q]) / sr.SumSquares);
    Choices(q, s);
    const bool miskey = Groups(q, s);
    SetFlags(s, miskey);
    return s;
  }

  TTestStat Test() const;

private:
  void Gather(int q) {
    for (int i = 0; i < N; ++i) {
      X[i] = R.Earned[R.Cell(i, q)];
      Rest[i] = Decimal(Total[i] - X[i]);
    }
  }

  // cov(x, rest) against the largest the same values allow: both sorted.
  TStatValue Efficiency(const TSpread &sx, const TSpread &sr) {
    if (N < 2 || sx.Constant || sr.Constant) return std::nullopt;
    std::vector<double> xs = X, rs = Rest;
    std::sort(xs.begin(), xs.end());
    std::sort(rs.begin(), rs.end());
    const double best = CentredCross(xs, sx.Mean, rs, sr.Mean);
    // Pairing both sorted lists gives the largest cross sum these values allow, so the ratio is at
    // most 1. A nonpositive maximum leaves it empty.
    if (best <= 0) return std::nullopt;
    return CentredCross(X, sx.Mean, Rest, sr.Mean) / best;
  }

  void Choices(int q, TItemStat &s) const {
    if (N == 0) return;
    std::array<int, kAnswerColumns> count{};
    std::array<double, kAnswerColumns> restSum{};
    for (int i = 0; i < N; ++i) {
      const int c = R.Column[R.Cell(i, q)];
      // Answers outside every column are skipped, but N stays the denominator, so the shares may
      // add to less than 1.
      if (c == kNoColumn) continue;
      ++count[c];
      restSum[c] += Rest[i];
    }
    for (int c = 0; c < kAnswerColumns; ++c) {
      s.Share[c] = count[c] / double(N);
      if (count[c] > 0) s.MeanRest[c] = restSum[c] / count[c];
    }
  }

  // Puts the students of the upper (highest rest score) or lower group
  // first in Order; ties go to the lower ID.
  void GroupFirst(bool upper) {
    std::iota(Order.begin(), Order.end(), 0);
    for (int i = 0; i < N; ++i) RestKey[i] = OrderKey(Rest[i]);
    auto before = [&](int a, int b) {
      const int64_t ka = RestKey[a], kb = RestKey[b];
      if (ka != kb) return upper ? ka > kb : ka < kb;
      return R.Ids[a] < R.Ids[b];
    };
    // nth_element only guarantees that the first Group entries are the group's members, in no
    // order, which is all the counting needs. RestKey is rebuilt on each call because Rest changes
    // per question.
    std::nth_element(Order.begin(), Order.begin() + (Group - 1), Order.end(), before);
  }

  // Upper-lower difference; returns whether the upper group prefers another
  // answer position to the key.
  bool Groups(int q, TItemStat &s) {
    if (N < 2 || Group < 1) return false;
    int upperRight = 0, lowerRight = 0;
    std::array<int, kAnswerColumns> upperCount{};
    GroupFirst(true);
    for (int k = 0; k < Group; ++k) {
      const size_t cell = R.Cell(Order[k], q);
      upperRight += R.Right[cell];
      if (R.Column[cell] != kNoColumn) ++upperCount[R.Column[cell]];
    }
    GroupFirst(false);
    for (int k = 0; k < Group; ++k) lowerRight += R.Right[R.Cell(Order[k], q)];
    // Group 8, with 7 right in the upper group and 3 in the lower, gives 0.5.
    s.UpperLower = (upperRight - lowerRight) / double(Group);
    const int key = R.KeyColumn[q];
    // When the key has no column, any position chosen by the upper group outnumbers it.
    const int keyCount = key == kNoColumn ? 0 : upperCount[key];
    for (int p = 0; p < 6; ++p)
      if (p != key && upperCount[p] > keyCount) return true;
    return false;
  }

  static void SetFlags(TItemStat &s, bool miskey) {
    if (s.Discrimination && *s.Discrimination < 0) s.Flags.push_back(kFlagNegative);
    // Negative and low do not overlap, so a question gets at most one of them.
    if (s.Discrimination && *s.Discrimination >= 0 && *s.Discrimination < 0.2) s.Flags.push_back(kFlagLow);
    if (miskey) s.Flags.push_back(kFlagMiskey);
    if (s.Facility && *s.Facility > 0.95) s.Flags.push_back(kFlagEasy);
    if (s.Facility && *s.Facility < 0.2) s.Flags.push_back(kFlagHard);
  }

  const TItemResponses &R;
  const int N;
  std::vector<double> Total, X, Rest;
  std::vector<int64_t> RestKey;
  std::vector<int> Order;
  const int Group;
  TSpread TotalSpread;
  std::vector<double> ItemSquares;
  double SumItemSquares = 0;
};

// Sample skewness and excess kurtosis from the unbiased cumulants k2, k3, k4.
void Shape(const std::vector<double> &t, const TSpread &s, TTestStat &out) {
  const double n = double(t.size());
  // Skewness needs at least 3 students and some variance. Kurtosis needs at least 4.
  if (n < 3 || s.Constant) return;
  double m2 = 0, m3 = 0, m4 = 0;
  for (double v : t) {
    const double d = v - s.Mean;
    m2 += d * d, m3 += d * d * d, m4 += d * d * d * d;
  }
  m2 /= n, m3 /= n, m4 /= n;
  const double k2 = n / (n - 1) * m2;
  const double k3 = n * n / ((n - 1) * (n - 2)) * m3;
  out.Skewness = k3 / std::pow(k2, 1.5);
  if (n < 4) return;
  const double k4 = n * n * ((n + 1) * m4 - 3 * (n - 1) * m2 * m2) / ((n - 1) * (n - 2) * (n - 3));
  out.Kurtosis = k4 / (k2 * k2);
}

TTestStat TItemComputer::Test() const {
  TTestStat t;
  t.Students = N;
  t.Questions = R.Questions;
  if (N == 0) return t;
  std::vector<double> sorted = Total;
  std::sort(sorted.begin(), sorted.end());
  t.Mean = TotalSpread.Mean;
  // Totals 3, 5, 6, 9 give the median (5 + 6) / 2 = 5.5.
  t.Median = N % 2 ? sorted[N / 2] : (sorted[N / 2 - 1] + sorted[N / 2]) / 2;
  t.Min = sorted.front();
  t.Max = sorted.back();
  if (N >= 2) t.SD = std::sqrt(TotalSpread.SumSquares / (N - 1));
  Shape(Total, TotalSpread, t);
  t.Alpha = Alpha(R.Questions, SumItemSquares, TotalSpread, N);
  // Alpha can exceed 1 when the item variances outweigh the total's. The clamp then gives an SEM
  // of 0 instead of the root of a negative number.
  if (t.Alpha && t.SD) t.SEM = *t.SD * std::sqrt(std::max(0.0, 1 - *t.Alpha));
  return t;
}
} // namespace

TItemStatistics ComputeItemStatistics(const TItemResponses &r) {
  TItemComputer computer(r);
  TItemStatistics out;
  // Items are computed in question order before Test, which reads only what the constructor
  // prepared.
  for (int q = 0; q < r.Questions; ++q) out.Items.push_back(computer.Item(q));
  out.Test = computer.Test();
  return out;
}
