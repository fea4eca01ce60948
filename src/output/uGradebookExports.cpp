/*
 * Writes the CSV gradebook exports. Each public writer builds its heading rows and a function
 * giving one field list per student; WriteCsv writes the headings, then one line per student, each
 * joined by CsvLine, which quotes single fields through CsvField. Names, answers and the test name
 * pass through Utf8 before going out, while IDs and scores come from the shared export helpers.
 */
#include "uGradebookExports.h"

#include "TestSession.h"
#include "TextEncoding.h"
#include "uExportFile.h"
#include "uExportNames.h"
#include "uScoring.h"

namespace {
// Text without a comma, quote, CR or LF, including empty text, comes back unchanged. Otherwise the
// whole field is quoted and each quote doubled: say "hi" becomes "say ""hi""".
std::string CsvField(const std::string &text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// Texts the session holds as read (a names file may be in the older
// single-byte code page) go out as UTF-8.
std::string Utf8(const std::string &bytes) { return Utf8OrWindows1252(bytes); }

// The platforms name the grade column after the test; an unnamed test still
// needs a column name.
std::string GradeColumn(const TestSession &s) {
  // Trimming first makes a name of only blanks count as unnamed, so it too falls back to "Score".
  const std::string name = TrimBlanks(s.TestName);
  return name.empty() ? "Score" : Utf8(name);
}

// Writes the heading lines, then calls `line` for every student in ID order.
template <class F>
void WriteCsv(TestSession &s, const std::string &path, const std::vector<std::vector<std::string>> &heading, F line) {
  TExportFile file(path);
  // The heading rows go out before any student line, in the order given.
  for (const auto &fields : heading) file.WriteLine(CsvLine(fields));
  ForEachStudentById(s, [&](int64_t id) { file.WriteLine(CsvLine(line(id))); });
  file.Close();
}
} // namespace

std::string CsvLine(const std::vector<std::string> &fields) {
  std::string line;
  // A comma goes before every field but the first: {"a", "b,c"} gives a,"b,c", and no fields give
  // an empty line.
  for (size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + CsvField(fields[i]);
  return line;
}

void WriteGradebookCsvExport(TestSession &s, const std::string &path, const TExportOptions &o) {
  std::vector<std::string> heading{"ID", "Name", "Score", "Possible", "Percent"};
  // One Q column per relevant question, Q1 up to RelevantQuestions; with zero there are none.
  for (int q = 1; q <= s.RelevantQuestions; ++q) heading.push_back("Q" + std::to_string(q));
  // Group 1 is the whole test; the possible points are worked out once here, not once per student.
  const double possible = PossiblePoints(s, 1);
  WriteCsv(s, path, {heading}, [&](int64_t id) {
    const double score = RecordScore(s);
    std::vector<std::string> fields{ExportIdText(s, id, o.LeadingZeros), Utf8(s.StudentName(id)), ScoreText(s, score),
                                    ScoreText(s, possible), PercentText(s, score, possible)};
    // Answers follow in question order, so each lands under the Q heading of its number.
    for (int q = 1; q <= s.RelevantQuestions; ++q) fields.push_back(Utf8(StudentAnswer(s, q)));
    return fields;
  });
}

void WriteMoodleExport(TestSession &s, const std::string &path, const TExportOptions &o) {
  WriteCsv(s, path, {{"ID number", "Full name", GradeColumn(s)}}, [&](int64_t id) {
    return std::vector<std::string>{ExportIdText(s, id, o.LeadingZeros), Utf8(s.StudentName(id)),
                                    ScoreText(s, RecordScore(s))};
  });
}

void WriteCanvasExport(TestSession &s, const std::string &path, const TExportOptions &o) {
  // The second row puts the possible points under the grade column and leaves the four middle
  // columns empty, so both rows have the six columns of the student lines.
  const std::vector<std::vector<std::string>> heading{
      {"Student", "ID", "SIS User ID", "SIS Login ID", "Section", GradeColumn(s)},
      {"Points Possible", "", "", "", "", ScoreText(s, PossiblePoints(s, 1))}};
  WriteCsv(s, path, heading, [&](int64_t id) {
    // The student's ID goes in the SIS User ID column; the ID, SIS Login ID and Section columns
    // stay empty.
    return std::vector<std::string>{Utf8(s.StudentName(id)),     "", ExportIdText(s, id, o.LeadingZeros), "", "",
                                    ScoreText(s, RecordScore(s))};
  });
}
