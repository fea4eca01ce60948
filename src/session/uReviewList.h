#pragma once
// The logic of the review window: the readings a teacher checks one at a
// time — the doubts not yet reviewed, or one answer cell asked for — with
// what was read, what the student likely meant and what the record holds
// now. Every change goes through the corrections, so the student is
// rescored at once and the change is kept for the audit.
#include "uMarkDoubts.h"

#include <cstdint>
#include <string>
#include <vector>

class TestSession;

// One reading to check: a doubt, or a cell opened on its own.
struct TReviewItem {
  TMarkDoubt Doubt;      // Reason "" for a cell opened on its own
  int64_t RecNo = 0;     // the record, 0 when the sheet made none (its ID was refused)
  size_t DoubtIndex = 0; // its place in the session's doubts
  bool FromDoubt = false;
};

// "7 marks to check" (the doubts not yet reviewed); "" when there are none.
std::string MarksToCheckText(const TestSession &s);
int MarksToCheck(const TestSession &s);

class TReviewList {
public:
  // Every doubt not yet reviewed, in the session's order.
  explicit TReviewList(TestSession &s);
  // One answer cell (question 0: the ID) of the record at `position`, with
  // its doubt when it has one.
  TReviewList(TestSession &s, int position, int question);

  int Count() const { return static_cast<int>(FItems.size()); }
  int Index() const { return FIndex; }
  const TReviewItem &Current() const { return FItems.at(FIndex); }
  std::string CounterText() const; // "3 of 7"
  bool IsId() const { return Current().Doubt.Question == 0; }

  // What the current reading looks like to the teacher.
  std::string HeadingText() const; // sheet, page, student and question
  std::string ReadText() const;    // "Read: B", "Read: blank"...
  std::string LikelyText() const;  // "Likely: C (light mark, 80 %)" or ""
  std::string HeldText() const;    // "Now: C" (corrected when set by hand)
  std::string HeldValue() const;   // the record's value now ("" when no record)

  // Keys: a letter of the question's labels, "-" (Space) or "?" sets the
  // answer at once. For an ID, digits are gathered and set by Accept.
  // Each returns false (and changes nothing) when it does not apply.
  bool Choose(const std::string &value);
  bool TypeDigit(char digit);
  const std::string &TypedId() const { return FTypedId; }
  // Enter: what is shown stands; the reading counts as reviewed and the next
  // one is shown. Returns false when the last one was accepted.
  bool Accept();
  bool Next();
  bool Prior();
  // Why the last key changed nothing ("" when it did).
  const std::string &Refusal() const { return FRefusal; }

private:
  int Position() const; // the record's place in kbmData, -1 when none
  void Add(size_t doubtIndex);
  TestSession &FSession;
  std::vector<TReviewItem> FItems;
  int FIndex = 0;
  std::string FTypedId, FRefusal;
};
