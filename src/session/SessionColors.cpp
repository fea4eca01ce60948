/*
 * Chooses the background colour of answer cells from a student's value against the master's, and
 * builds a student-grid cell's look from the session's corrections and unreviewed doubts.
 */
#include "SessionColors.h"

#include "TestSession.h"
#include "TextNumbers.h"

TColor StudentCellColor(const std::string &value, const std::string &masterValue) {
  // "?" is tested before the master comparison, so a multiple mark shows its own colour even when
  // the master also holds "?".
  if (value == "?") return kColorMultiple;
  if (value == "-" || value.empty()) return kColorBlank;
  // An empty master value makes every filled student answer count as wrong.
  if (value != masterValue) return kColorWrong;
  return kColorWindow;
}

TColor MasterCellColor(const std::string &value) {
  if (value == "?") return kColorMultiple;
  // A master value of only spaces or tabs counts as blank.
  size_t b = value.find_first_not_of(" \t");
  if (b == std::string::npos || value == "-") return kColorBlank;
  return kColorWindow;
}

TStudentCellLook StudentCellLook(const TestSession &s, int position, int question) {
  TStudentCellLook look;
  if (!s.kbmData.Active() || position < 0 || position >= s.kbmData.RecordCount()) return look;
  // Corrections are keyed by RecNo and doubts by IDNo; text that is not a number gives 0.
  const int64_t recNo = TextToInt64(s.kbmData.StringAt(position, "RecNo"), 0);
  const int64_t id = TextToInt64(s.kbmData.StringAt(position, "IDNo"), 0);
  look.Corrected = s.Corrections.Corrected(recNo, question);
  for (const TMarkDoubt &d : s.Doubts)
    if (!d.Reviewed && d.StudentId == id && d.Question == question) look.Doubtful = true;
  // A correction's colour wins; the IDNo cell otherwise keeps the window colour.
  if (look.Corrected)
    look.Back = kColorCorrected;
  else if (question != kIdQuestion)
    look.Back = StudentCellColor(s.kbmData.StringAt(position, "Q" + std::to_string(question)),
                                 s.kbmMaster.IsEmpty() ? std::string()
                                                       : s.kbmMaster.StringAt(0, "Q" + std::to_string(question)));
  return look;
}
