/*
 * Reads what the writers need from the session's tables: student answers from the current kbmData
 * record, key texts from the first kbmMaster record, and group numbers from kbmGroups.
 * ForEachStudentById orders record positions by ID, then moves the table's cursor through them, so
 * the per-question readers see each student in turn. Writers must therefore call those readers
 * only inside the visit. A scoped restorer moves back to the starting record and restores the
 * rescoring flag, even if visit throws.
 */
#include "uExportRecords.h"

#include "TestSession.h"
#include "TextNumbers.h"
#include "uScoring.h"

#include <algorithm>
#include <numeric>

namespace {
std::string KeyText(const TestSession &s, const char *letter, int q) {
  const std::string field = letter + std::to_string(q);
  // A missing key field or an empty key table yields an empty text, so a question beyond the key
  // never matches a non-empty answer.
  if (s.kbmMaster.IsEmpty() || !s.kbmMaster.HasField(field)) return "";
  return s.kbmMaster.StringAt(0, field);
}

// Positions of the records ordered by ID; the table's own order when it is
// already sorted, which the stable sort keeps.
std::vector<int> PositionsById(const TMemTable &t) {
  std::vector<int> order(t.RecordCount());
  std::iota(order.begin(), order.end(), 0);
  int idField = t.FieldIndex("IDNo");
  // An ID that does not parse sorts as 0.
  auto idAt = [&](int i) { return TextToInt64(TMemTable::ValueText(t.ValueAt(i, idField)), 0); };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return idAt(a) < idAt(b); });
  return order;
}
} // namespace

void ForEachStudentById(TestSession &s, const std::function<void(int64_t id)> &visit) {
  TMemTable &t = s.kbmData;
  if (!t.Active()) return;
  // A pending grid edit is part of what the user sees: post it before the walk.
  if (t.State() == TTableState::Edit || t.State() == TTableState::Insert) t.Post();
  if (t.IsEmpty()) return;
  struct TRestore {
    TestSession &S;
    bool Was;
    int Position;
    ~TRestore() {
      // The bounds check skips the move when the saved position no longer exists.
      if (Position >= 0 && Position < S.kbmData.RecordCount()) S.kbmData.MoveTo(Position);
      S.RescoringSuspended = Was;
    }
  } restore{s, s.RescoringSuspended, t.RecNo()};
  s.RescoringSuspended = true;
  for (int position : PositionsById(t)) {
    t.MoveTo(position);
    visit(t.AsInteger("IDNo"));
  }
}

std::string ExportIdText(const TestSession &s, int64_t id, bool leadingZeros) {
  return leadingZeros ? s.IdText(id) : std::to_string(id);
}

std::string StudentAnswer(const TestSession &s, int q) { return s.kbmData.AsString("Q" + std::to_string(q)); }
std::string KeyAnswer(const TestSession &s, int q) { return KeyText(s, "Q", q); }
std::string KeyPoints(const TestSession &s, int q) { return KeyText(s, "P", q); }
std::string KeyPenalty(const TestSession &s, int q) { return KeyText(s, "S", q); }

std::string ScoreText(const TestSession &s, double x) { return FormatScoreNumber(x, s.DisplayDecimals); }

std::string PercentText(const TestSession &s, double score, double possible) {
  return FormatScoreNumber(ScorePercent(score, possible, s.DisplayDecimals), s.DisplayDecimals);
}

std::vector<int> GroupNumbers(const TestSession &s) {
  std::vector<int> groups;
  const TMemTable &t = s.kbmGroups;
  int field = t.FieldIndex("GGroupNo");
  for (int i = 0; i < t.RecordCount(); ++i)
    groups.push_back(static_cast<int>(TextToInt64(TMemTable::ValueText(t.ValueAt(i, field)), 0)));
  return groups;
}

std::string PlainNumberText(double x) { return FloatToText(x); }
