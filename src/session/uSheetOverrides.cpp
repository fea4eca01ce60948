/*
 * Reads a tab-separated file of values set by hand for a sheet's page and a question or the ID,
 * and checks it against the test and the run's sheets. It then writes those values into each
 * sheet's scan line before the line is taken in. For each sheet the order is Apply on the line,
 * then taking the line in, then Ingested. Apply keeps the value read before each change in
 * FPending, with the file, page and ID; Ingested turns these into corrections and reviewed doubts
 * once the record exists. Each line is applied at most once, and RequireAllApplied refuses the run
 * when a line was never applied.
 */
#include "uSheetOverrides.h"

#include "Padding.h"
#include "TestSession.h"
#include "TextNumbers.h"
#include "uScanLine.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

namespace {
std::vector<std::string> SplitTabs(const std::string &line) {
  std::vector<std::string> fields;
  size_t from = 0;
  // n tabs give n + 1 fields with empty ones kept, so a trailing tab makes an empty last field.
  for (size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
    fields.push_back(line.substr(from, tab - from));
  fields.push_back(line.substr(from));
  return fields;
}

bool AllDigits(const std::string &text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

const std::string &LabelsOf(const TestSession &s, int question) { return question % 2 ? s.OddLbls : s.EvenLbls; }

// The answer value a written value stands for: one label, "-", "?", or "?"
// for two or more different labels (as two marks read); "" when it is none.
std::string AnswerOf(const TestSession &s, int question, const std::string &value) {
  if (value == "-" || value == "?") return value;
  const std::string &labels = LabelsOf(s, question);
  std::set<char> letters;
  for (char c : value)
    if (c == '-' || c == '?' || labels.find(c) == std::string::npos || !letters.insert(c).second) return "";
  return value.size() == 1 ? value : (value.empty() ? "" : "?");
}

char CodeOf(const TestSession &s, int question, const std::string &answer) {
  if (answer == "-") return 'B';
  if (answer == "?") return 'X';
  // Called only with a value AnswerOf accepted, so the letter is one of the labels: "C" of "ABCDE"
  // gives '3', which TranslateMarkCode reads back as "C".
  return static_cast<char>('1' + LabelsOf(s, question).find(answer[0]));
}

std::string Where(const TOverrideLine &l) {
  return "\"" + l.File + "\" page " + std::to_string(l.Page) + ", " +
         (l.Question == kIdQuestion ? std::string("ID") : "question " + std::to_string(l.Question));
}

// Answers the record of the ID holds from its first question on (a test
// over several sheets goes on after them).
int LeadingFilled(const TestSession &s, int64_t id) {
  // Only the first record with the ID is looked at. The count stops at the first empty answer, so
  // Q1..Q50 filled with Q51 empty gives 50; with no record it is 0.
  const int field = s.kbmData.FieldIndex("IDNo");
  for (int r = 0; r < s.kbmData.RecordCount(); ++r) {
    if (TMemTable::ValueText(s.kbmData.ValueAt(r, field)) != std::to_string(id)) continue;
    int q = 0;
    while (q < s.RelevantQuestions && !s.kbmData.StringAt(r, "Q" + std::to_string(q + 1)).empty()) ++q;
    return q;
  }
  return 0;
}

int64_t LineId(const TestSession &s, const std::string &line) {
  const std::string digits = DecodeStudentId(DecodeScanLine(line, s.IdDigits, s.AnswersPerLine, false).IdPart);
  // A blank ID or one starting "BAD" gives -1.
  return digits.empty() || digits.rfind("BAD", 0) == 0 ? -1 : TextToInt64(digits, -1);
}
} // namespace

bool SameSheetName(const std::string &a, const std::string &b) {
  if (a == b) return true;
  namespace fs = std::filesystem;
  // lexically_normal only folds "." and ".." parts and separators, so "a/./b.pdf" matches
  // "a/b.pdf"; nothing is looked up on disk.
  return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
}

TSheetOverrides TSheetOverrides::ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EOverrideRefused("The overrides file \"" + path + "\" cannot be read.");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path);
}

TSheetOverrides TSheetOverrides::Parse(const std::string &text, const std::string &path) {
  TSheetOverrides o;
  o.FPath = path;
  std::istringstream in(text);
  std::string line;
  std::set<std::tuple<std::string, int, int>> seen;
  bool heading = false;
  for (int no = 1; std::getline(in, line); ++no) {
    // Line numbers count every line, blank ones too, so messages point at the file as written. A
    // CR is dropped for files with CRLF line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::string at = "The overrides file \"" + path + "\", line " + std::to_string(no) + ": ";
    if (!heading) {
      if (line != kOverridesHeading)
        throw EOverrideRefused(at + "the first line must be the heading File, Page, What, Value (tab-separated).");
      heading = true;
      continue;
    }
    const std::vector<std::string> f = SplitTabs(line);
    if (f.size() != 4) throw EOverrideRefused(at + "give four tab-separated fields: File, Page, What, Value.");
    // The question stays kIdQuestion unless What is a number; the page 0 is replaced just below.
    TOverrideLine l{no, f[0], 0, kIdQuestion, f[3], false};
    if (l.File.empty()) throw EOverrideRefused(at + "the sheet's file is missing.");
    // The page must be digits and at least 1, so "0" and "1a" are refused.
    if (!AllDigits(f[1]) || (l.Page = static_cast<int>(TextToInt64(f[1], 0))) < 1)
      throw EOverrideRefused(at + "the page \"" + f[1] + "\" is no page number (1 for a one-page file).");
    if (f[2] != "ID" && (!AllDigits(f[2]) || (l.Question = static_cast<int>(TextToInt64(f[2], 0))) < 1))
      throw EOverrideRefused(at + "\"" + f[2] + "\" is neither a question number nor ID.");
    if (l.Value.empty()) throw EOverrideRefused(at + "the value is missing.");
    // A file, page and question may appear only once; file names are compared as written.
    if (!seen.insert({l.File, l.Page, l.Question}).second) throw EOverrideRefused(at + Where(l) + " is named twice.");
    o.FLines.push_back(l);
  }
  if (!heading) throw EOverrideRefused("The overrides file \"" + path + "\" has no heading File, Page, What, Value.");
  return o;
}

void TSheetOverrides::CheckAgainst(const TestSession &s) const {
  for (const TOverrideLine &l : FLines) {
    const std::string at = "The overrides file \"" + FPath + "\", line " + std::to_string(l.LineNo) + ": ";
    if (l.Question == kIdQuestion) {
      // An ID is checked only for digits and length. With 6 ID digits, "123" passes and is padded
      // with zeros when applied.
      if (s.IdDigits == 0 || !AllDigits(l.Value) || static_cast<int>(l.Value.size()) > s.IdDigits)
        throw EOverrideRefused(at + "the ID \"" + l.Value + "\" is not made of at most " + std::to_string(s.IdDigits) +
                               " digits, as the form's ID is.");
    } else if (l.Question > s.RelevantQuestions) {
      throw EOverrideRefused(at + Where(l) + ": the test has " + std::to_string(s.RelevantQuestions) + " questions.");
    } else if (AnswerOf(s, l.Question, l.Value).empty()) {
      throw EOverrideRefused(at + "\"" + l.Value + "\" is not an answer of question " + std::to_string(l.Question) +
                             ": give letters of \"" + LabelsOf(s, l.Question) +
                             "\", - (blank) or ? (two or more marks).");
    }
  }
}

void TSheetOverrides::CheckSheets(const std::vector<std::string> &sheets) const {
  for (const TOverrideLine &l : FLines) {
    bool found = false;
    for (const std::string &sheet : sheets) found = found || SameSheetName(l.File, sheet);
    if (!found)
      throw EOverrideRefused("The overrides file \"" + FPath + "\", line " + std::to_string(l.LineNo) + ": " +
                             Where(l) + ": no sheet of that name is in this run.");
  }
}

std::string TSheetOverrides::ApplyId(const TestSession &s, std::string line, size_t bodyEnd,
                                     const std::vector<size_t> &mine) {
  for (size_t i : mine) {
    TOverrideLine &l = FLines[i];
    if (l.Question != kIdQuestion) continue;
    const std::string read = DecodeStudentId(DecodeScanLine(line, s.IdDigits, s.AnswersPerLine, false).IdPart);
    const std::string digits = PadLeft(l.Value, s.IdDigits, '0');
    for (int k = 0; k < s.IdDigits; ++k) {
      const int v = digits[k] - '0';
      // Writes each digit the way DecodeStudentId reads it, the first row of its pair being the
      // code nearer "E": 2 becomes '4' then 'B', and 7 becomes 'B' then '4'.
      line[bodyEnd - 1 - 2 * k] = v < 5 ? static_cast<char>('2' + v) : 'B';
      line[bodyEnd - 2 - 2 * k] = v < 5 ? 'B' : static_cast<char>('2' + v - 5);
    }
    // The ID read before the change is kept for the correction: "?" for a bad ID and "" for none.
    FPending.push_back({i, read.rfind("BAD", 0) == 0 ? "?" : read.empty() ? "" : s.IdText(TextToInt64(read, 0))});
    l.Applied = true;
  }
  return line;
}

std::string TSheetOverrides::Apply(const TestSession &s, const std::string &file, int page, const std::string &line) {
  FPending.clear();
  FPendingId = -1;
  const size_t bodyEnd = line.find('E');
  const size_t idLength = static_cast<size_t>(2 * s.IdDigits);
  // A line without "E", or too short for its ID part, passes unchanged, and its override lines
  // stay unapplied.
  if (bodyEnd == std::string::npos || bodyEnd < idLength + 1) return line;
  std::vector<size_t> mine; // this sheet's lines
  for (size_t i = 0; i < FLines.size(); ++i)
    if (!FLines[i].Applied && FLines[i].Page == page && SameSheetName(FLines[i].File, file)) mine.push_back(i);
  if (mine.empty()) return line;
  FFile = file;
  FPage = page;
  // ID lines go first, because an overridden ID chooses the record, and that record's filled
  // answers give this sheet's first question.
  std::string out = ApplyId(s, line, bodyEnd, mine);
  // The ID decides the record, and the record where this sheet's answers begin.
  const int64_t id = LineId(s, out);
  if (id < 0) return out; // refused when taken in: its answers go nowhere
  // The record is read before this sheet is taken in, so start is the number of answers earlier
  // sheets filled: with 50 filled, question 53 is this sheet's position 3.
  const int start = LeadingFilled(s, id);
  for (size_t i : mine) {
    TOverrideLine &l = FLines[i];
    if (l.Question == kIdQuestion) continue;
    const int k = l.Question - start;
    // A question outside this sheet, or beyond the front of the line, is skipped and stays
    // unapplied, which RequireAllApplied refuses.
    if (k < 1 || k > s.AnswersPerLine || bodyEnd - idLength < static_cast<size_t>(k) + 1) continue;
    char &code = out[bodyEnd - idLength - k];
    // The reading is kept as an answer value before its code is overwritten.
    FPending.push_back({i, TranslateMarkCode(std::string(1, code), l.Question, s.OddLbls, s.EvenLbls)});
    code = CodeOf(s, l.Question, AnswerOf(s, l.Question, l.Value));
    l.Applied = true;
  }
  // Ingested acts only when this is set, so the ID lines of a sheet whose ID is refused leave no
  // correction.
  FPendingId = id;
  return out;
}

void TSheetOverrides::Ingested(TestSession &s) {
  // The pending values are taken out first, so a second call finds none.
  const std::vector<TPending> pending = std::move(FPending);
  FPending.clear();
  if (pending.empty() || FPendingId < 0) return;
  const int field = s.kbmData.FieldIndex("IDNo");
  int position = -1;
  for (int r = 0; r < s.kbmData.RecordCount() && position < 0; ++r)
    if (TMemTable::ValueText(s.kbmData.ValueAt(r, field)) == std::to_string(FPendingId)) position = r;
  // With no record holding the ID, nothing is kept.
  if (position < 0) return;
  const int64_t recNo = TextToInt64(s.kbmData.StringAt(position, "RecNo"), 0);
  const std::string user = s.CorrectionUser.empty() ? AccountUserName() : s.CorrectionUser;
  const std::string time = CorrectionTimeNow();
  for (const TPending &p : pending) {
    const TOverrideLine &l = FLines[p.Line];
    const std::string set = l.Question == kIdQuestion ? s.IdText(FPendingId) : AnswerOf(s, l.Question, l.Value);
    // A doubt counts as reviewed when it is for the same question and either the same student or
    // the same file and page. A doubt filed under the ID read before an override is therefore
    // still reached through its sheet.
    for (TMarkDoubt &d : s.Doubts)
      if (d.Question == l.Question && (d.StudentId == FPendingId || (d.Page == FPage && SameSheetName(d.File, FFile))))
        d.Reviewed = true;
    // A value equal to what was read leaves no correction, though its doubts still count as
    // reviewed.
    if (set != p.Read) s.Corrections.Add({recNo, FPendingId, l.Question, p.Read, set, user, time, FFile, FPage});
  }
}

void TSheetOverrides::RequireAllApplied() const {
  // Throws at the first line that no Apply call matched and wrote.
  for (const TOverrideLine &l : FLines)
    if (!l.Applied)
      throw EOverrideRefused("The overrides file \"" + FPath + "\", line " + std::to_string(l.LineNo) + ": " +
                             Where(l) + " was not read in this run (no such page, a question the sheet does not " +
                             "hold, or a sheet whose ID could not be read). Nothing has been scored.");
}
