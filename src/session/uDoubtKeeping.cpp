// The doubtful readings of a sheet join the session's doubts as the master
// or the student record takes the sheet in: numbered as that record numbers
// its questions, with the value written and the value likely meant.
#include "TestSession.h"

#include <algorithm>

namespace {
// An answer value in the form doubts keep it: "" for a blank.
std::string DoubtValue(const std::string &value) { return value == "-" ? "" : value; }

// The mark code of a window verdict, as the scan line would carry it.
std::string CodeOf(int window) {
  if (window == kNoMark) return "B";
  if (window == kSeveralMarks) return "X";
  return std::string(1, static_cast<char>('1' + window));
}

// An ID digit as a verdict has it: the value, "-" for none, "?" for several.
char DigitChar(int window) {
  if (window == kNoMark) return '-';
  if (window == kSeveralMarks) return '?';
  return static_cast<char>('0' + window);
}
} // namespace

void TestSession::KeepDoubts(const TJudgedSheet &sheet, const std::vector<std::string> &codes,
                             const TDoubtTarget &target) {
  // Raw-bitmask lines carry other codes than the judged windows.
  if (RawBitmaskMode || sheet.Calls.Empty()) return;
  if (!target.Master) KeepIdDoubt(sheet, target);
  const int count = std::min(static_cast<int>(sheet.Calls.Questions.size()), static_cast<int>(codes.size()));
  for (int k = 1; k <= count; ++k) {
    const TMarkCall &call = sheet.Calls.Questions[k - 1];
    const int q = target.Start + k;
    if (q > RelevantQuestions) break;
    if (!call.Doubtful()) continue;
    TMarkDoubt d;
    d.File = sheet.File, d.Page = sheet.Page, d.PageFile = sheet.PageFile;
    d.StudentId = target.Id, d.Master = target.Master, d.Refused = target.Refused;
    d.Question = q, d.SheetQuestion = k;
    d.Read = DoubtValue(AnswerValue(codes[k - 1], q));
    d.Likely = DoubtValue(AnswerValue(CodeOf(call.Likely), q));
    d.Reason = call.Reason, d.Confidence = call.Confidence;
    Doubts.push_back(d);
  }
}

// One doubt for the ID of a sheet, whatever number of its digits are in
// doubt: the digits as read and as likely meant, the digit in doubt when
// there is one, and the least sure of their verdicts. An ID that the names
// file in use does not hold is in doubt too.
void TestSession::KeepIdDoubt(const TJudgedSheet &sheet, const TDoubtTarget &target) {
  TMarkDoubt d;
  std::string read, likely;
  int doubtful = 0;
  for (size_t i = 0; i < sheet.Calls.Digits.size(); ++i) {
    const TMarkCall &call = sheet.Calls.Digits[i];
    read += DigitChar(call.Read);
    likely += DigitChar(call.Likely);
    if (!call.Doubtful()) continue;
    if (++doubtful == 1) d.Digit = static_cast<int>(i) + 1, d.Reason = call.Reason, d.Confidence = call.Confidence;
    d.Confidence = std::min(d.Confidence, call.Confidence);
  }
  const bool unknown =
      !target.Refused && kbmNames.Active() && kbmNames.RecordCount() > 0 && UseNamesFile && !InNamesFile(target.Id);
  if (doubtful == 0 && !unknown) return;
  if (doubtful > 1) d.Digit = 0;
  if (doubtful == 0) d.Reason = "id", d.Confidence = 0.5;
  d.File = sheet.File, d.Page = sheet.Page, d.PageFile = sheet.PageFile;
  d.StudentId = target.Id, d.Refused = target.Refused;
  // Without digits on the sheet the ID is the one its record has.
  d.Read = read.empty() ? IdText(target.Id) : read;
  d.Likely = likely.empty() ? IdText(target.Id) : likely;
  Doubts.push_back(d);
}
