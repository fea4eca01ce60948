// tallymere-cli recognise: the recogniser's row lines of every page a sheet
// image file gives to scoring, exactly as the page text (CR LF endings).
#include "CliArgs.h"
#include "CliCommands.h"
#include "EUserError.h"
#include "uImageScore.h"
#include "uSheetPages.h"

#include <ostream>

namespace {
const char *kUsage = "Usage: tallymere-cli recognise [--am P] [--rm P] [--width IN] FILE\n"
                     "Reads every page that scoring FILE would read (a TIFF's frames, a PDF's\n"
                     "pages rendered at 200 dpi) and prints each page's 59 row lines, CR LF\n"
                     "ended: the letters A to O of the filled positions, \"x\" for a row whose\n"
                     "marks are missing. A page that cannot be read prints its message on\n"
                     "stderr and ends with status 2, after the pages read before it.\n"
                     "  --am P      answer-mark threshold, percent (default 22)\n"
                     "  --rm P      reference-mark threshold, percent (default 70; 0 = as --am)\n"
                     "  --width IN  nominal paper width, inches (default 8.5)\n";

void PrintPages(const TImageScore &score, int count, std::ostream &out) {
  for (int page = 1; page <= count; ++page)
    for (const std::string &line : score.PageLines(page)) out << line << "\r\n";
}

int Run(const std::vector<std::string> &argv, std::ostream &out, std::ostream &err) {
  TCliArgs args(argv, {"am", "rm", "width"}, {});
  if (args.Positional().size() != 1) throw ECliUsage{"give exactly one FILE"};
  const std::string &path = args.Positional()[0];
  TImageScore score;
  score.SetRows(59);
  score.SetPositions(15);
  score.SetAMThreshold(args.DoubleValue("am", 22.0));
  score.SetRMThreshold(args.DoubleValue("rm", 70.0));
  score.SetPageWidth(args.DoubleValue("width", 8.5));
  TImagePages pages;
  try {
    pages = PagesAsScored(path);
    score.Recognise(pages);
  } catch (const EUserError &e) {
    const int failed = pages.empty() ? 0 : score.CurrentPage();
    PrintPages(score, failed > 0 ? failed - 1 : 0, out);
    // A file that cannot be loaded is named in its own message.
    if (failed > 0) err << path << ", page " << failed << ": ";
    err << e.what() << "\n";
    return 2;
  }
  PrintPages(score, score.PageCount(), out);
  return 0;
}

TCliCommandRegistration registration({"recognise", "print the row lines the recogniser reads from a sheet image",
                                      kUsage, Run});
} // namespace
