/*
 * Draws the class run's answer sheets, counts their pages, and builds the one warning about
 * characters no font can show.
 */
#include "uClassSheets.h"

#include "uNameLine.h"
#include "uSheetLayout.h"
#include "uSheetPlan.h"

namespace {
// A message names this many lines; the rest are counted.
constexpr size_t MostLinesNamed = 10;

std::string LineList(const std::vector<int> &lines) {
  std::string text;
  // With twelve lines, the first ten are named, then " and 2 more".
  for (size_t i = 0; i < lines.size() && i < MostLinesNamed; ++i) text += (i ? ", " : "") + std::to_string(lines[i]);
  if (lines.size() > MostLinesNamed) text += " and " + std::to_string(lines.size() - MostLinesNamed) + " more";
  return text;
}
} // namespace

void DrawClassSheets(TReportDoc &doc, const TClassRun &run) {
  // Students come first, in names-file order, then the blank sets, with the test name but no name
  // or ID.
  for (const TClassStudent &student : run.Students)
    DrawAnswerSheetSet(doc, run.Digits, run.Questions, {student.Name, run.TestName, student.Id});
  for (int i = 0; i < run.BlankSheets; ++i) DrawAnswerSheetSet(doc, run.Digits, run.Questions, {"", run.TestName, ""});
}

int ClassSheetPages(const TClassRun &run) {
  const int sets = int(run.Students.size()) + run.BlankSheets;
  // Every set has the same pages, so the total is the set count times one set's pages for these
  // digits and questions.
  return sets * int(PlanSheetPages(run.Digits, run.Questions).size());
}

std::string UnshownCharactersMessage(const TClassRun &run) {
  std::vector<int> lines;
  for (const TClassStudent &student : run.Students)
    if (!NameLine::NameShown(student.Name).Complete) lines.push_back(student.Line);
  const bool testName = !NameLine::TestNameShown(run.TestName).Complete;
  if (lines.empty() && !testName) return "";
  std::string message = "Some characters have no glyph in the fonts installed: each of them prints as an empty";
  message += " square, the rest of the text as written.";
  if (!lines.empty()) message += "\r\nNames on these lines of the names file: " + LineList(lines) + ".";
  if (testName) message += "\r\nThe test name.";
  return message;
}
