/*
 * Builds and walks the list of readings shown in the review window, and turns the teacher's keys
 * into corrections. A list is built either from every unreviewed doubt or from one record cell.
 * Each item keeps a copy of its doubt, its index in the session's doubts and the record number.
 * The text methods read the current item and the student table, while Choose and Accept change the
 * record through CorrectAnswer and CorrectStudentId. Only Accept marks a doubt reviewed, by its
 * stored index, and it then moves on like Next; moving either way drops any typed ID digits and
 * the last refusal.
 */
#include "uReviewList.h"

#include "EUserError.h"
#include "TestSession.h"
#include "TextNumbers.h"
#include "uCorrections.h"

#include <algorithm>
#include <cmath>

int MarksToCheck(const TestSession &s) {
  int count = 0;
  for (const TMarkDoubt &d : s.Doubts) count += d.Reviewed ? 0 : 1;
  return count;
}

std::string MarksToCheckText(const TestSession &s) {
  const int count = MarksToCheck(s);
  if (count == 0) return "";
  return std::to_string(count) + (count == 1 ? " mark to check" : " marks to check");
}

namespace {
// Finds a student's record by a linear scan that compares each IDNo cell's text with the ID
// written in decimal, and returns that row's RecNo; 0 when the ID is 0, the table is not active or
// no row matches.
int64_t RecNoOfId(const TestSession &s, int64_t id) {
  if (id == 0 || !s.kbmData.Active()) return 0;
  const int field = s.kbmData.FieldIndex("IDNo");
  for (int r = 0; r < s.kbmData.RecordCount(); ++r)
    if (TMemTable::ValueText(s.kbmData.ValueAt(r, field)) == std::to_string(id))
      return TextToInt64(s.kbmData.StringAt(r, "RecNo"), 0);
  return 0;
}

// Both "" and "-" are stored forms of a blank answer, so both read as "blank".
std::string Shown(const std::string &value) {
  if (value.empty() || value == "-") return "blank";
  if (value == "?") return "? (two or more marks)";
  return value;
}

// Reason codes other than these five are shown as written.
std::string ReasonText(const std::string &reason) {
  if (reason == "light") return "light mark";
  if (reason == "faint") return "faint mark";
  if (reason == "erased") return "erasure";
  if (reason == "close") return "two marks nearly alike";
  if (reason == "id") return "ID in doubt";
  return reason;
}
} // namespace

TReviewList::TReviewList(TestSession &s) : FSession(s) {
  for (size_t i = 0; i < s.Doubts.size(); ++i)
    if (!s.Doubts[i].Reviewed) Add(i);
}

// A position outside the table is refused with a message for the user. When a doubt names this
// student and question, only the first such doubt is listed, and its RecNo is found by ID.
// Otherwise a bare item is built whose Reason stays empty, so LikelyText shows nothing for it, and
// whose read and likely values are what the record holds now.
TReviewList::TReviewList(TestSession &s, int position, int question) : FSession(s) {
  if (position < 0 || position >= s.kbmData.RecordCount()) throw EUserError("There is no such student record.");
  const int64_t id = TextToInt64(s.kbmData.StringAt(position, "IDNo"), 0);
  for (size_t i = 0; i < s.Doubts.size(); ++i)
    if (s.Doubts[i].StudentId == id && s.Doubts[i].Question == question) {
      Add(i);
      return;
    }
  TReviewItem item;
  item.Doubt.StudentId = id;
  item.Doubt.Question = question;
  item.RecNo = TextToInt64(s.kbmData.StringAt(position, "RecNo"), 0);
  const std::string held = question == 0 ? s.IdText(id) : s.kbmData.StringAt(position, "Q" + std::to_string(question));
  item.Doubt.Read = item.Doubt.Likely = held;
  // The sheet is the one that carried the question into the record (the
  // first for the ID); a correction of that record may name it too.
  const auto sources = s.SheetSources.find(id);
  // Every source starting at or before the question overwrites the file, so the last such source
  // in the list stands; the ID is looked up as question 1. SheetQuestion is the question's place
  // on that sheet: question 75 on a sheet starting at 51 is its 25th.
  if (sources != s.SheetSources.end())
    for (const TSheetSource &source : sources->second)
      if (source.FirstQuestion <= std::max(question, 1)) {
        item.Doubt.File = item.Doubt.PageFile = source.File;
        item.Doubt.SheetQuestion = question == 0 ? 0 : question - source.FirstQuestion + 1;
      }
  // Without a sheet source, the last correction of the same record that names a file gives the
  // file and page.
  if (item.Doubt.File.empty())
    for (const TCorrection &c : s.Corrections.All())
      if (c.RecNo == item.RecNo && !c.File.empty()) item.Doubt.File = c.File, item.Doubt.Page = c.Page;
  FItems.push_back(item);
}

void TReviewList::Add(size_t doubtIndex) {
  TReviewItem item;
  item.Doubt = FSession.Doubts[doubtIndex];
  item.DoubtIndex = doubtIndex;
  item.FromDoubt = true;
  item.RecNo = RecNoOfId(FSession, item.Doubt.StudentId);
  FItems.push_back(item);
}

std::string TReviewList::CounterText() const {
  return FItems.empty() ? "" : std::to_string(FIndex + 1) + " of " + std::to_string(FItems.size());
}

int TReviewList::Position() const { return Current().RecNo ? RecordPosition(FSession, Current().RecNo) : -1; }

std::string TReviewList::HeldValue() const {
  const int position = Position();
  if (position < 0) return "";
  const int q = Current().Doubt.Question;
  if (q == 0) return FSession.IdText(TextToInt64(FSession.kbmData.StringAt(position, "IDNo"), 0));
  return FSession.kbmData.StringAt(position, "Q" + std::to_string(q));
}

std::string TReviewList::HeadingText() const {
  const TMarkDoubt &d = Current().Doubt;
  // Page 1 is left out and the dash appears only when a file is known, e.g. "a.pdf, page 2 —
  // Student ID …, question 5", or "Student ID …, the ID" with no file.
  std::string text = d.File.empty() ? std::string() : d.File + (d.Page > 1 ? ", page " + std::to_string(d.Page) : "");
  text += text.empty() ? "" : " — ";
  text += d.Master      ? std::string("The master key")
          : d.StudentId ? "Student ID " + FSession.IdText(d.StudentId)
                        : std::string("Sheet not taken in");
  text += d.Question ? ", question " + std::to_string(d.Question) : ", the ID";
  return text;
}

std::string TReviewList::ReadText() const {
  const TMarkDoubt &d = Current().Doubt;
  // An ID reading is shown as read unless it is empty; answer values go through Shown, so "" reads
  // "blank".
  return "Read: " + (d.Question == 0 && !d.Read.empty() ? d.Read : Shown(d.Read));
}

std::string TReviewList::LikelyText() const {
  const TMarkDoubt &d = Current().Doubt;
  if (d.Reason.empty()) return "";
  // Confidence is a fraction: 0.8 rounds to 80.
  const int percent = static_cast<int>(std::lround(d.Confidence * 100));
  const std::string likely = d.Question == 0 && !d.Likely.empty() ? d.Likely : Shown(d.Likely);
  return "Likely: " + likely + " (" + ReasonText(d.Reason) + ", " + std::to_string(percent) + " % sure)";
}

std::string TReviewList::HeldText() const {
  if (Current().Doubt.Master) return "The key is changed with \"Edit Master Answers\"; Enter marks it as checked.";
  if (Position() < 0) return "No student record: the sheet was not taken in. Score it again once its ID is fixed.";
  const int q = Current().Doubt.Question;
  const bool corrected = FSession.Corrections.Corrected(Current().RecNo, q);
  const std::string held = HeldValue();
  return "Now: " + (q == 0 ? held : Shown(held)) + (corrected ? "  (corrected)" : "");
}

bool TReviewList::Choose(const std::string &value) {
  FRefusal.clear();
  const int position = Position();
  // IDs are set by digits and Accept, and a sheet without a record has nothing to correct; an ID
  // item gets the digits message even when it is the master's. Choose changes the record, but it
  // neither marks the doubt reviewed nor moves on.
  if (IsId() || position < 0) {
    FRefusal = IsId()                   ? "Type the ID's digits, then Enter."
               : Current().Doubt.Master ? "The key is changed with \"Edit Master Answers\"."
                                        : "This sheet has no student record to correct.";
    return false;
  }
  if (!AnswerValueAllowed(FSession, Current().Doubt.Question, value)) {
    FRefusal = "\"" + value + "\" is not an answer of this question.";
    return false;
  }
  CorrectAnswer(FSession, position, Current().Doubt.Question, value, {Current().Doubt.File, Current().Doubt.Page});
  return true;
}

bool TReviewList::TypeDigit(char digit) {
  FRefusal.clear();
  if (!IsId() || digit < '0' || digit > '9') return false;
  // Once the typed digits reach the form's ID length, the next digit starts a new ID: with 4
  // digits, "1234" then 5 gives "5". With IdDigits 0 there is no limit.
  if (FSession.IdDigits > 0 && static_cast<int>(FTypedId.size()) >= FSession.IdDigits) FTypedId.clear();
  FTypedId += digit;
  return true;
}

bool TReviewList::Accept() {
  FRefusal.clear();
  const int position = Position();
  const TReviewItem &item = Current();
  // There are three cases. Typed digits set the ID; an answer is confirmed by writing its held
  // value back; an ID with no digits typed is confirmed with its held value. Without a record
  // nothing is written, but the doubt still counts as reviewed.
  if (IsId() && !FTypedId.empty() && position >= 0) {
    try {
      CorrectStudentId(FSession, position, TextToInt64(FTypedId, 0), {item.Doubt.File, item.Doubt.Page});
    } catch (const EUserError &e) {
      // A refused ID leaves the doubt unreviewed and the typed digits kept, so the teacher can
      // change them.
      FRefusal = e.what();
      return true; // the reading stays in view
    }
  } else if (position >= 0 && !IsId()) {
    CorrectAnswer(FSession, position, item.Doubt.Question, HeldValue(), {});
  } else if (position >= 0) {
    CorrectStudentId(FSession, position, TextToInt64(HeldValue(), 0), {});
  }
  // Only items taken from a doubt are marked, and only while their stored index still lies inside
  // the session's doubts.
  if (item.FromDoubt && item.DoubtIndex < FSession.Doubts.size()) FSession.Doubts[item.DoubtIndex].Reviewed = true;
  FTypedId.clear();
  return Next();
}

bool TReviewList::Next() {
  FTypedId.clear();
  FRefusal.clear();
  // Stays on the last item and returns false, which is how Accept on the last reading reports the
  // end.
  if (FIndex + 1 >= Count()) return false;
  ++FIndex;
  return true;
}

bool TReviewList::Prior() {
  FTypedId.clear();
  FRefusal.clear();
  if (FIndex == 0) return false;
  --FIndex;
  return true;
}
