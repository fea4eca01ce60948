#pragma once
// Teacher corrections: a question's answer or a record's ID set by hand after
// the sheet was read. Each one is kept as data — what was read, what was set,
// by whom and when, and from which sheet — so that a corrected grade can be
// traced back to the sheet and the person who changed it. The record takes
// the corrected value at once and is rescored; exports and reports read the
// records and so use the corrected answers.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class TestSession;
class TMemTable;

inline constexpr int kIdQuestion = 0; // Question of a correction of the record's ID

struct TCorrection {
  int64_t RecNo = 0;     // the record's RecNo
  int64_t StudentId = 0; // the record's ID after the correction
  int Question = 0;      // 1..n, or kIdQuestion
  std::string Read;      // the value before any correction: an answer value, or the ID's digits
  std::string Set;       // the value the teacher set, in the same form
  std::string User;      // the account that set it
  std::string Time;      // UTC, "YYYY-MM-DD hh:mm:ss"
  std::string File;      // the sheet as the run named it ("" when unknown)
  int Page = 0;          // page of that file (0 when unknown)
};

// Where a correction came from: the sheet that was read, as the run named it.
struct TCorrectionSource {
  std::string File;
  int Page = 0;
};

// The corrections of a session, in the order they were made, with the
// latest one of each record and question at hand for the grid.
class TCorrections {
public:
  const std::vector<TCorrection> &All() const { return FAll; }
  bool Empty() const { return FAll.empty(); }
  void Add(TCorrection c);
  void Clear();
  // The latest correction of a record's question (kIdQuestion: its ID), or nullptr.
  const TCorrection *Latest(int64_t recNo, int question) const;
  // Whether the record's question now holds a value other than the one read.
  bool Corrected(int64_t recNo, int question) const;

private:
  std::vector<TCorrection> FAll;
  std::map<std::pair<int64_t, int>, size_t> FLatest;
};

// Whether `value` may be set for question q: one of the question's answer
// labels, "-" (blank) or "?" (two or more marks).
bool AnswerValueAllowed(const TestSession &s, int question, const std::string &value);

// Sets the answer of question q of the record at `position` (0-based in
// kbmData), keeps the correction and rescores; the doubts of that question
// become reviewed. A value equal to the one held records nothing but still
// marks the doubts reviewed. Throws EUserError for a value the question
// cannot take.
void CorrectAnswer(TestSession &s, int position, int question, const std::string &value,
                   const TCorrectionSource &source);

// Sets the ID of the record at `position`, as a correction. Refused
// (EUserError) when another record holds that ID or it has more digits than
// the form's ID: records are never merged silently.
void CorrectStudentId(TestSession &s, int position, int64_t id, const TCorrectionSource &source);

// The position in kbmData of the record numbered recNo, -1 when none.
int RecordPosition(const TestSession &s, int64_t recNo);

// Corrections read back with a test set: each is attached to the loaded
// record of its student ID (records numbered anew); those whose student is
// not among the loaded records are dropped. Values are not applied again:
// the records hold them already.
void AttachLoadedCorrections(TCorrections &into, const TMemTable &data, const std::vector<TCorrection> &loaded,
                             int64_t firstNewRecNo);

// The name of the account the program runs under, for the audit.
std::string AccountUserName();
// The time now in UTC, "YYYY-MM-DD hh:mm:ss".
std::string CorrectionTimeNow();
