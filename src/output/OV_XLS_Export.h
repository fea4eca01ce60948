#pragma once
// TCTAPIV_Export: the reporting system's workbook filled with the students'
// wrong answers. The teacher's template is copied byte for byte, and its
// tenth sheet, protected with the sheet password, receives per student a
// column from F on: "ID-name" in row 4 and, for each question q answered
// differently from the key, the answer's first character in row q + 9
// (a blank for an unread question). Cells of right answers keep what the
// template holds. The workbook is edited by LibreOffice Calc, run headless
// for the one fill and always ended afterwards.
//
// The copy is filled in a hidden folder of its own beside the destination
// (".NAME.fill-XXXXXX": LibreOffice's lock and save files land there too)
// and takes the destination's place only once LibreOffice has stored it: a
// failed, refused or killed fill leaves the earlier file as it was, and the
// folder goes with the fill.
#include <string>
#include <vector>

class TestSession;

inline const std::string kDefaultSheetPassword = "bandoly";
// Used when the template path is empty or blank, in the program folder.
inline const std::string kDefaultTemplateName = "CTAPIVR4SDSS.DAT";

class TCTAPIV_Export {
public:
  explicit TCTAPIV_Export(std::string sheetPassword = kDefaultSheetPassword);
  ~TCTAPIV_Export();

  // Copies the template beside the destination (a folder gets the
  // template's file name); raises "Cannot open file %s" for the template,
  // the reason the destination cannot be written, or who has it open in
  // LibreOffice. A lock file that an earlier fill of the program left there
  // is removed.
  void Open(const std::string &templatePath, const std::string &destination);
  // The next student's column; key and answers hold questions 1..n.
  void AddStudent(const std::string &idText, const std::string &name, int n, const std::vector<std::string> &key,
                  const std::vector<std::string> &answers);
  // Fills and protects the sheet, saves the workbook and puts it in the
  // destination's place; raises a clear message when LibreOffice is missing
  // or refuses the workbook, the destination then staying as it was.
  void Finish();

  const std::string &Destination() const { return FDestination; }
  // The copy being filled, until Finish puts it in the destination's place.
  std::string WorkbookPath() const;

  // Where LibreOffice's Python bridge lives.
  static inline const std::string PythonProgram = "/usr/bin/python3";
  // A fill of a few hundred students takes seconds; this only stops a hung office.
  static inline int FillSeconds = 300;

private:
  struct TCell {
    int Row, Column;
    std::string Text;
  };
  void Set(int row, int column, const std::string &text) { FCells.push_back({row, column, text}); }
  std::string JobText(const std::string &profile) const;

  void DropFillFolder();
  std::string FPassword, FDestination, FFillFolder, FCopy;
  int FStudents = 0;
  std::vector<TCell> FCells;
};

// The Output page's writer of the spreadsheet format: every student in
// ascending ID order, the ID always padded with zeros to the form's digits.
void WriteCtapivExcelExport(TestSession &s, const std::string &destination, const std::string &templatePath,
                            const std::string &sheetPassword);
