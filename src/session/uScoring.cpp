#include "uScoring.h"

#include "SessionColors.h"
#include "TestSession.h"
#include "TextNumbers.h"

#include <cmath>

namespace {
int EffectiveDecimals(int decimals) { return decimals >= 2 && decimals <= 4 ? decimals : 1; }

std::string Field(const char *letter, int q) { return letter + std::to_string(q); }

// The master's text of a field, empty when the master has no record.
std::string MasterText(const TestSession &s, const std::string &field) {
  if (s.kbmMaster.IsEmpty() || !s.kbmMaster.HasField(field)) return "";
  return s.kbmMaster.AsString(field);
}

// A sum of decimal point values in binary floating point carries residue:
// 0.1 + 0.2 - 0.3 gives 5.6E-17, not 0. The sum keeps 10 significant digits
// measured against the size of all its terms together, as many as a score
// ever shows, so what is left is the decimal result; zero is never -0.
class TDecimalSum {
public:
  void Add(double term) {
    FSum += term;
    FSize += std::fabs(term);
  }
  double Value() const {
    if (FSize == 0 || !std::isfinite(FSum) || !std::isfinite(FSize)) return FSum == 0 ? 0.0 : FSum;
    const int decimals = 9 - static_cast<int>(std::floor(std::log10(FSize)));
    const double scale = std::pow(10.0, std::abs(decimals));
    const double rounded = decimals >= 0 ? std::round(FSum * scale) / scale : std::round(FSum / scale) * scale;
    return rounded == 0 ? 0.0 : rounded;
  }

private:
  double FSum = 0, FSize = 0;
};

bool HasStudentRecord(const TestSession &s) { return !s.kbmData.IsEmpty() || s.kbmData.State() == TTableState::Insert; }

// Calls visit(q) for the relevant questions of the group (all of them for the
// whole test), ascending, as the sums always added them.
template <typename F> void ForEachQuestionOf(const TestSession &s, std::optional<int> group, F visit) {
  if (!group || *group == 1) {
    for (int q = 1; q <= s.RelevantQuestions; ++q) visit(q);
    return;
  }
  for (int64_t q : s.QuestionGroups().Questions(*group))
    if (q >= 1 && q <= s.RelevantQuestions) visit(static_cast<int>(q));
}
} // namespace

bool QuestionInGroup(const TestSession &s, int q, int group) {
  return group == 1 || s.QuestionGroups().Contains(q, group);
}

bool CarriesPenalty(const std::string &value, const std::string &penaltyText) {
  return value != "-" && value != "?" && !penaltyText.empty();
}

double RecordScore(const TestSession &s, std::optional<int> group) {
  TDecimalSum score;
  if (!HasStudentRecord(s)) return 0;
  ForEachQuestionOf(s, group, [&](int q) {
    std::string value = s.kbmData.AsString(Field("Q", q));
    if (value == MasterText(s, Field("Q", q))) {
      score.Add(TextToFloat(MasterText(s, Field("P", q)), 0));
    } else {
      std::string penalty = MasterText(s, Field("S", q));
      if (CarriesPenalty(value, penalty)) score.Add(-TextToFloat(penalty, 0));
    }
  });
  return score.Value();
}

double PossiblePoints(const TestSession &s, int group) {
  TDecimalSum sum;
  ForEachQuestionOf(s, group, [&](int q) { sum.Add(TextToFloat(MasterText(s, Field("P", q)), 0)); });
  return sum.Value();
}

double ScorePercent(double score, double possible, int decimals) {
  if (possible == 0) return 0;
  int dec = EffectiveDecimals(decimals);
  double percent = RoundHalfEven(score / possible * std::pow(10.0, dec + 2)) / std::pow(10.0, dec);
  return percent == 0 ? 0.0 : percent;
}

std::string FormatScoreNumber(double x, int decimals) {
  int dec = EffectiveDecimals(decimals);
  return dec == 1 ? FormatGeneral(x, 10) : FormatFixed(x, dec);
}

void TestSession::SetScoreLabel(const std::string &text) {
  ScoreLabel = text;
  if (Events.ScoreLabelChanged) Events.ScoreLabelChanged(text);
}

void TestSession::Rescore() {
  if (RescoringSuspended) return;
  kbmError.EmptyTable();
  for (const char *f : {"QNo", "Val", "RghtVal"}) kbmError.SetFieldReadOnly(f, false);
  const bool hasRecord = HasStudentRecord(*this);
  if (hasRecord) {
    // Field order of the student table: RecNo, IDNo, then Q/P pairs.
    for (int i = 0; i < kbmData.FieldCount(); ++i) {
      const std::string &name = kbmData.Field(i).Name;
      if (name.size() < 2 || name[0] != 'Q') continue;
      int q = static_cast<int>(TextToInt64(name.substr(1), 0));
      if (q <= 0) continue;
      std::string value = TMemTable::ValueText(kbmData.Value(i));
      std::string right = MasterText(*this, name);
      if (value == right) continue;
      kbmError.Append();
      kbmError.SetInteger("QNo", q);
      kbmError.SetString("Val", value);
      kbmError.SetString("RghtVal", right);
      kbmError.SetInteger("dColor", value == "?"                      ? kColorMultiple
                                    : (value == "-" || value.empty()) ? kColorBlank
                                                                      : kColorWrong);
      kbmError.Post();
    }
  }
  for (const char *f : {"QNo", "Val", "RghtVal"}) kbmError.SetFieldReadOnly(f, true);
  if (!kbmError.IsEmpty()) kbmError.First();
  // The label shows the score the exports and reports print.
  const double possible = hasRecord ? PossiblePoints(*this, 1) : 0;
  const double score = RecordScore(*this);
  double percent = ScorePercent(score, possible, DisplayDecimals);
  SetScoreLabel("Score: " + FormatScoreNumber(score, DisplayDecimals) + "/" +
                FormatScoreNumber(possible, DisplayDecimals) + ", " + FormatScoreNumber(percent, DisplayDecimals) +
                "%");
}
