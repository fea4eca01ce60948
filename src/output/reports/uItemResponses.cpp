/*
 * Reads the session's key and each student's answers into TItemResponses. KeyRows collects each
 * relevant question's key answer, points and penalty. ReadItemResponses then fills the
 * per-question key data and, visiting students by ID, appends one cell per question holding
 * rightness, popularity column and earned points.
 */
#include "uItemResponses.h"

#include "TestSession.h"
#include "TextNumbers.h"
#include "uExportRecords.h"
#include "uScoring.h"

namespace {
struct TKeyRow {
  std::string Answer, Penalty;
  double Points = 0, PenaltyValue = 0;
};

std::vector<TKeyRow> KeyRows(const TestSession &s) {
  std::vector<TKeyRow> rows;
  for (int q = 1; q <= s.RelevantQuestions; ++q) {
    TKeyRow k{KeyAnswer(s, q), KeyPenalty(s, q)};
    k.Points = TextToFloat(KeyPoints(s, q), 0);
    k.PenaltyValue = TextToFloat(k.Penalty, 0);
    rows.push_back(k);
  }
  return rows;
}
// The current record's answer; answers are texts, read without a copy.
const std::string &AnswerText(const TMemTable &t, int field, std::string &scratch) {
  scratch.clear();
  // A question with no field in the table reads as an empty answer.
  if (field < 0) return scratch;
  const TFieldValue &v = t.Value(field);
  // Text values are returned by reference into the table. Anything else is converted into scratch,
  // so the caller must use the result before the next call overwrites it.
  if (const auto *text = std::get_if<std::string>(&v)) return *text;
  scratch = TMemTable::ValueText(v);
  return scratch;
}
} // namespace

TItemResponses ReadItemResponses(TestSession &s) {
  const int n = s.RelevantQuestions;
  const std::string odd = SixLabels(s.OddLbls), even = SixLabels(s.EvenLbls);
  const std::vector<TKeyRow> key = KeyRows(s);
  TItemResponses r;
  // Sized for zero students, so the per-student vectors start empty and the loop appends each
  // student's cells in order.
  r.Resize(0, n);
  for (int q = 0; q < n; ++q) {
    r.PointValue[q] = key[q].Points;
    r.Key[q] = key[q].Answer;
    r.KeyColumn[q] = AnswerColumn(key[q].Answer, odd, even);
  }
  std::vector<int> fields;
  for (int q = 1; q <= n; ++q) fields.push_back(s.kbmData.FieldIndex("Q" + std::to_string(q)));
  std::string scratch;
  ForEachStudentById(s, [&](int64_t id) {
    r.Ids.push_back(id);
    for (int q = 0; q < n; ++q) {
      const std::string &value = AnswerText(s.kbmData, fields[q], scratch);
      const bool right = value == key[q].Answer;
      r.Right.push_back(right);
      r.Column.push_back(static_cast<int8_t>(AnswerColumn(value, odd, even)));
      // A wrong answer loses the penalty only when CarriesPenalty allows it; otherwise it earns 0.
      r.Earned.push_back(right ? key[q].Points : CarriesPenalty(value, key[q].Penalty) ? -key[q].PenaltyValue : 0.0);
    }
  });
  r.Students = static_cast<int>(r.Ids.size());
  return r;
}

TItemStatistics SessionItemStatistics(TestSession &s) { return ComputeItemStatistics(ReadItemResponses(s)); }
