// tallymere-cli sheet: writes blank answer sheets as a PDF file, with the
// generator window's checks and messages.
#include "CliArgs.h"
#include "CliCommands.h"
#include "ReportPrint.h"
#include "uSheetGenerator.h"
#include "uSheetLayout.h"

#include <ostream>

namespace {
const char *const Usage = "Usage: tallymere-cli sheet --digits D --questions N --out FILE.pdf\n"
                          "\n"
                          "Writes the blank answer sheets for an identification number of D digits\n"
                          "(4 to 9) and N questions as a PDF file of letter-size pages; a sheet holds\n"
                          "118 - 2*D questions, a print run at most three sheets.\n";

int RunSheet(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  TCliArgs a(args, {"digits", "questions", "out"}, {});
  if (!a.Has("digits") || !a.Has("questions") || !a.Has("out"))
    throw ECliUsage{"--digits, --questions and --out are needed"};
  if (!a.Positional().empty()) throw ECliUsage{"unexpected argument \"" + a.Positional()[0] + "\""};
  int64_t digits = CountFromText(a.Value("digits")), questions = CountFromText(a.Value("questions"));
  TSheetGenerator generator;
  if (digits > 0 && digits <= 9) generator.DigitsChanged(static_cast<int>(digits), "");
  std::string message = generator.ValidationMessage(digits, questions);
  if (!message.empty()) {
    err << message << "\n";
    return 1;
  }
  TReportDoc doc = LayoutAnswerSheets(static_cast<int>(digits), static_cast<int>(questions));
  WriteReportPdf(doc, a.Value("out"));
  out << doc.PageCount() << (doc.PageCount() == 1 ? " page" : " pages") << " written to " << a.Value("out") << "\n";
  return 0;
}

TCliCommandRegistration registration({"sheet", "write blank answer sheets as a PDF file", Usage, RunSheet});
} // namespace
