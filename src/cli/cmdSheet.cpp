// tallymere-cli sheet: writes answer sheets as a PDF file, with the
// generator window's checks and messages; with a names file, one set of
// sheets per student with the name, the test name and the ID filled in.
#include "CliArgs.h"
#include "CliCommands.h"
#include "CliText.h"
#include "ReportFiles.h"
#include "ReportPrint.h"
#include "uClassSheets.h"
#include "uSheetGenerator.h"
#include "uSheetLayout.h"

#include <ostream>

namespace {
// Writes blank answer sheets, or class sets of them, as a PDF. RunSheet parses the digit and
// question counts and lets a TSheetGenerator validate them the way the generator window would,
// stopping with status 1 and its message on failure. Without --names, LayoutAnswerSheets builds
// the whole document and WriteReportPdf saves it. With --names, ClassRun builds a TClassRun from
// the names file and the --blank count. WriteClass then streams the pages to the PDF as
// DrawClassSheets draws them.
const char *const Usage =
    "Usage: tallymere-cli sheet --digits D --questions N [--names FILE [--test-name T] [--blank K]] --out FILE.pdf\n"
    "\n"
    "Writes the blank answer sheets for an identification number of D digits\n"
    "(4 to 9) and N questions as a PDF file of letter-size pages; a sheet holds\n"
    "118 - 2*D questions, a print run at most three sheets.\n"
    "\n"
    "With --names, a student names file (ID, tab, name on each line), the sheets\n"
    "are printed for a class: each student in the file's order gets all the pages\n"
    "of the run with the name and the test name T written in and the ID bubbled;\n"
    "then K blank sets (0 to 999, default 0) follow for students not on the list.\n"
    "A line whose ID is not all digits, is longer than D digits or repeats an\n"
    "earlier ID stops the run before anything is written.\n";

TClassRun ClassRun(const TCliArgs &a, int digits, int questions) {
  // The fields are filled in as digits, questions, test name, no blank sheets and no students,
  // which the lines below complete.
  TClassRun run{digits, questions, a.Value("test-name"), 0, {}};
  if (a.Has("blank")) {
    const std::string blank = a.Value("blank");
    const int64_t count = CountFromText(blank);
    // Only plain digits are accepted, so "-1", "+3" and "" are refused along with counts above
    // MostBlankSheets.
    if (blank.find_first_not_of("0123456789") != std::string::npos || blank.empty() || count > MostBlankSheets)
      throw ECliUsage{"--blank takes a number of sheets from 0 to " + std::to_string(MostBlankSheets)};
    run.BlankSheets = int(count);
  }
  // The names are read only after the --blank count has been checked.
  run.Students = ReadClassStudents(a.Value("names"), digits);
  return run;
}

int WriteClass(const TClassRun &run, const std::string &path, std::ostream &out, std::ostream &err) {
  // A names file with no students still produces sheets when --blank gives at least one blank set.
  if (run.Students.empty() && run.BlankSheets == 0) {
    err << "The names file holds no students.\n";
    return 1;
  }
  // This notice is only a warning; the run goes on and writes the sheets.
  if (std::string unshown = UnshownCharactersMessage(run); !unshown.empty()) err << PrintableMessage(unshown) << "\n";
  // Pages go to the file as they are drawn: a school's sheets need the
  // memory of one page.
  TReportDoc doc;
  doc.Title = "Tallymere class answer sheets";
  auto file = OpenReportPdf(path, {doc.PaperWidth(), doc.PaperHeight(), doc.Title});
  // The stream has to be attached before DrawClassSheets, so each page goes to the file as it is
  // drawn. The document is finished before the file is.
  doc.StreamTo(file.get());
  DrawClassSheets(doc, run);
  doc.Finish();
  file->Finish();
  out << doc.PageCount() << (doc.PageCount() == 1 ? " page" : " pages") << " for " << run.Students.size()
      << (run.Students.size() == 1 ? " student" : " students") << " and " << run.BlankSheets << " blank written to "
      << PrintableText(path) << "\n";
  return 0;
}

int RunSheet(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  TCliArgs a(args, {"digits", "questions", "out", "names", "test-name", "blank"}, {});
  if (!a.Has("digits") || !a.Has("questions") || !a.Has("out"))
    throw ECliUsage{"--digits, --questions and --out are needed"};
  if (!a.Positional().empty()) throw ECliUsage{"unexpected argument \"" + a.Positional()[0] + "\""};
  if (!a.Has("names") && (a.Has("test-name") || a.Has("blank")))
    throw ECliUsage{"--test-name and --blank go with --names"};
  int64_t digits = CountFromText(a.Value("digits")), questions = CountFromText(a.Value("questions"));
  TSheetGenerator generator;
  // The generator is told about the digits only when they are between 1 and 9. Any other value
  // goes straight to ValidationMessage as read.
  if (digits > 0 && digits <= 9) generator.DigitsChanged(static_cast<int>(digits), "");
  std::string message = generator.ValidationMessage(digits, questions);
  if (!message.empty()) {
    err << message << "\n";
    return 1;
  }
  // The narrowing to int happens only after ValidationMessage has accepted both counts.
  if (a.Has("names")) return WriteClass(ClassRun(a, int(digits), int(questions)), a.Value("out"), out, err);
  TReportDoc doc = LayoutAnswerSheets(static_cast<int>(digits), static_cast<int>(questions));
  WriteReportPdf(doc, a.Value("out"));
  out << doc.PageCount() << (doc.PageCount() == 1 ? " page" : " pages") << " written to " << a.Value("out") << "\n";
  return 0;
}

TCliCommandRegistration registration({"sheet", "write answer sheets as a PDF file, blank or for a class", Usage,
                                      RunSheet});
} // namespace
