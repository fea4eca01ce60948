#pragma once
// Overrides: a teacher's review written down before the sheets are read. A
// tab-separated file under the heading "File	Page	What	Value" names a
// sheet as the run names it, its page, a question number or "ID", and the
// value to take: answer letters, "-" blank, "?" two or more marks, or the
// ID's digits. Each sheet's scan line takes those values before it is taken
// in, so the record is made and scored as if read so, and every value that
// differs from the reading is kept as a correction.
//
// A line the run cannot use is refused by name: a sheet, page or question
// that is not in the run, or a value the question cannot take.
#include "uCorrections.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class TestSession;

class EOverrideRefused : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

inline const char *const kOverridesHeading = "File\tPage\tWhat\tValue";

struct TOverrideLine {
  int LineNo = 0; // in the file, for messages
  std::string File;
  int Page = 1;
  int Question = kIdQuestion; // 1..n, or the ID
  std::string Value;
  bool Applied = false;
};

class TSheetOverrides {
public:
  // Throws EOverrideRefused for an unreadable file or a malformed line.
  static TSheetOverrides ReadFile(const std::string &path);
  static TSheetOverrides Parse(const std::string &text, const std::string &path);

  const std::vector<TOverrideLine> &Lines() const { return FLines; }
  // Refuses questions the session does not have, values a question cannot
  // take and IDs wider than the form's.
  void CheckAgainst(const TestSession &s) const;
  // Refuses lines naming a file that is none of the run's sheets.
  void CheckSheets(const std::vector<std::string> &sheets) const;

  // The scan line of a student sheet with this sheet's overrides applied.
  std::string Apply(const TestSession &s, const std::string &file, int page, const std::string &line);
  // After the sheet was taken in: its overrides become the corrections of
  // the record now current (nothing when the sheet made no record).
  void Ingested(TestSession &s);
  // After the run: refuses the lines no sheet of the run took.
  void RequireAllApplied() const;

private:
  struct TPending {
    size_t Line;
    std::string Read;
  };
  std::string ApplyId(const TestSession &s, std::string line, size_t bodyEnd, const std::vector<size_t> &mine);
  std::vector<TOverrideLine> FLines;
  std::vector<TPending> FPending; // the sheet being taken in, its record's ID, file and page
  int64_t FPendingId = -1;
  std::string FFile;
  int FPage = 0;
  std::string FPath;
};

// Whether two names of a sheet are the same path, written alike or not.
bool SameSheetName(const std::string &a, const std::string &b);
