/*
 * Keeps teachers' corrections of answers and student IDs as an audit trail and applies each one to
 * its kbmData record. TCorrections holds every correction in order, plus an index to the latest
 * one per record and question. CorrectAnswer and CorrectStudentId validate, make the record
 * current, mark its matching doubts reviewed and, only when the value changes, write it and append
 * a correction. AttachLoadedCorrections re-keys corrections loaded with a test set onto the newly
 * added records, matched by student ID.
 */
#include "uCorrections.h"

#include "EUserError.h"
#include "TestSession.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <pwd.h>
#include <unistd.h>

void TCorrections::Add(TCorrection c) {
  // The size before push_back is the new element's index; a later correction of the same cell
  // replaces this entry while FAll keeps both.
  FLatest[{c.RecNo, c.Question}] = FAll.size();
  FAll.push_back(std::move(c));
}

void TCorrections::Clear() {
  FAll.clear();
  FLatest.clear();
}

const TCorrection *TCorrections::Latest(int64_t recNo, int question) const {
  const auto it = FLatest.find({recNo, question});
  // The pointer refers into FAll and may dangle after a later Add, so it must not be held across
  // one.
  return it == FLatest.end() ? nullptr : &FAll[it->second];
}

bool TCorrections::Corrected(int64_t recNo, int question) const {
  const TCorrection *c = Latest(recNo, question);
  // A value set back to what the sheet read no longer counts as corrected, though its corrections
  // stay in FAll.
  return c && c->Set != c->Read;
}

bool AnswerValueAllowed(const TestSession &s, int question, const std::string &value) {
  // "-" and "?" are allowed for every question; any other value must be one character of the odd
  // or even labels.
  if (value == "-" || value == "?") return true;
  const std::string &labels = question % 2 ? s.OddLbls : s.EvenLbls;
  return value.size() == 1 && labels.find(value[0]) != std::string::npos;
}

namespace {
void RequireRecord(const TestSession &s, int position) {
  if (!s.kbmData.Active() || position < 0 || position >= s.kbmData.RecordCount())
    throw EUserError("There is no such student record to correct.");
}

// The record at position becomes the current one (which rescores it).
void MoveToRecord(TestSession &s, int position) {
  // A pending edit is posted before moving, so it is not lost.
  if (s.kbmData.State() != TTableState::Browse) s.kbmData.Post();
  s.kbmData.MoveTo(position);
}

std::string CorrectionUser(const TestSession &s) {
  return s.CorrectionUser.empty() ? AccountUserName() : s.CorrectionUser;
}

void MarkReviewed(TestSession &s, int64_t id, int question) {
  // Every doubt of that ID and question is marked, even when the value then turns out unchanged.
  for (TMarkDoubt &d : s.Doubts)
    if (d.StudentId == id && d.Question == question) d.Reviewed = true;
}

TCorrection MakeCorrection(const TestSession &s, int question, const std::string &held, const std::string &value,
                           const TCorrectionSource &source) {
  const int64_t recNo = s.kbmData.AsInteger("RecNo");
  const TCorrection *before = s.Corrections.Latest(recNo, question);
  // The audit keeps what the sheet gave, however often the value is changed.
  return {recNo,
          s.kbmData.AsInteger("IDNo"),
          question,
          before ? before->Read : held,
          value,
          CorrectionUser(s),
          CorrectionTimeNow(),
          source.File,
          source.Page};
}
} // namespace

void CorrectAnswer(TestSession &s, int position, int question, const std::string &value,
                   const TCorrectionSource &source) {
  // Both checks come before the table is touched, so a rejected value leaves the current record
  // where it was.
  if (question < 1 || question > s.RelevantQuestions)
    throw EUserError("There is no question " + std::to_string(question) + " to correct.");
  if (!AnswerValueAllowed(s, question, value))
    throw EUserError("\"" + value + "\" is not an answer of question " + std::to_string(question) + ": give one of \"" +
                     (question % 2 ? s.OddLbls : s.EvenLbls) + "\", - (blank) or ? (two or more marks).");
  RequireRecord(s, position);
  MoveToRecord(s, position);
  const std::string field = "Q" + std::to_string(question);
  const std::string held = s.kbmData.AsString(field);
  MarkReviewed(s, s.kbmData.AsInteger("IDNo"), question);
  // Confirming the value as read marks the doubts reviewed but records no correction.
  if (held == value) return;
  TCorrection c = MakeCorrection(s, question, held, value, source);
  s.kbmData.Edit();
  s.kbmData.SetString(field, value);
  s.kbmData.Post(); // rescores
  // The correction is added after the Post, which already rescored the record.
  s.Corrections.Add(std::move(c));
}

void CorrectStudentId(TestSession &s, int position, int64_t id, const TCorrectionSource &source) {
  RequireRecord(s, position);
  const std::string text = s.IdText(id);
  // With 4 ID digits, 12345 is rejected; with 0 ID digits only negative IDs are.
  if (id < 0 || (s.IdDigits > 0 && static_cast<int>(std::to_string(id).size()) > s.IdDigits))
    throw EUserError("The ID " + std::to_string(id) + " does not fit the form's " + std::to_string(s.IdDigits) +
                     " ID digits.");
  const int field = s.kbmData.FieldIndex("IDNo");
  // IDs are compared as decimal text against each other record's IDNo value.
  for (int r = 0; r < s.kbmData.RecordCount(); ++r)
    if (r != position && TMemTable::ValueText(s.kbmData.ValueAt(r, field)) == std::to_string(id))
      throw EUserError("Another student record has the ID " + text +
                       " already. Records are not merged: correct or delete that record first.");
  MoveToRecord(s, position);
  const int64_t old = s.kbmData.AsInteger("IDNo");
  MarkReviewed(s, old, kIdQuestion);
  if (old == id) return;
  TCorrection c = MakeCorrection(s, kIdQuestion, s.IdText(old), text, source);
  c.StudentId = id;
  // The record's sheets and doubts follow it to its new ID.
  const auto sources = s.SheetSources.find(old);
  if (sources != s.SheetSources.end()) {
    auto moved = std::move(sources->second);
    s.SheetSources.erase(sources);
    s.SheetSources[id] = std::move(moved);
  }
  for (TMarkDoubt &d : s.Doubts)
    if (!d.Master && !d.Refused && d.StudentId == old) d.StudentId = id;
  s.kbmData.Edit();
  s.kbmData.SetInteger("IDNo", id);
  // Posting may re-sort the record by its new ID, so `position` may no longer point to it.
  s.kbmData.Post(); // the records stay in ID order; rescores
  s.Corrections.Add(std::move(c));
}

int RecordPosition(const TestSession &s, int64_t recNo) {
  if (!s.kbmData.Active()) return -1;
  const int field = s.kbmData.FieldIndex("RecNo");
  const std::string key = std::to_string(recNo);
  for (int r = 0; r < s.kbmData.RecordCount(); ++r)
    if (TMemTable::ValueText(s.kbmData.ValueAt(r, field)) == key) return r;
  return -1;
}

void AttachLoadedCorrections(TCorrections &into, const TMemTable &data, const std::vector<TCorrection> &loaded,
                             int64_t firstNewRecNo) {
  const int rec = data.FieldIndex("RecNo"), idField = data.FieldIndex("IDNo");
  // Only records with RecNo at or above firstNewRecNo are mapped, and emplace keeps the first
  // record of a repeated ID.
  std::map<std::string, int64_t> recordOfId; // the loaded records only
  for (int r = 0; r < data.RecordCount(); ++r) {
    // A RecNo that is not a number reads as 0.
    const int64_t recNo = std::atoll(TMemTable::ValueText(data.ValueAt(r, rec)).c_str());
    if (recNo >= firstNewRecNo) recordOfId.emplace(TMemTable::ValueText(data.ValueAt(r, idField)), recNo);
  }
  // Corrections whose student ID matches none of those records are dropped.
  for (TCorrection c : loaded) {
    const auto it = recordOfId.find(std::to_string(c.StudentId));
    if (it == recordOfId.end()) continue;
    c.RecNo = it->second;
    into.Add(std::move(c));
  }
}

std::string AccountUserName() {
  // Falls back from the password entry's name to USER, then to the numeric user ID.
  if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
  if (const char *user = std::getenv("USER"); user && *user) return user;
  return std::to_string(geteuid());
}

std::string CorrectionTimeNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  // UTC time as "YYYY-MM-DD HH:MM:SS".
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}
