// tallymere-cli recognise: the recogniser's row lines of every page a sheet
// image file gives to scoring, exactly as the page text (CR LF endings).
#include "CliArgs.h"
#include "CliCommands.h"
#include "CliRecogOptions.h"
#include "CliText.h"
#include "EUserError.h"
#include "uFPImageScore.h"
#include "uImageScore.h"
#include "uRecogSettings.h"
#include "uSheetPages.h"

#include <ostream>

namespace {
const char *kUsage = "Usage: tallymere-cli recognise [--am P] [--rm P] [--width IN] FILE\n"
                     "       tallymere-cli recognise --print-form --digits D --questions N\n"
                     "                               [--am P] [--rm P] [--width IN] FILE\n"
                     "Reads every page that scoring FILE would read (a TIFF's frames, a PDF's\n"
                     "pages rendered at 200 dpi) and prints each page's 59 row lines, CR LF\n"
                     "ended: the letters A to O of the filled positions, \"x\" for a row whose\n"
                     "marks are missing. A page that cannot be read prints its message on\n"
                     "stderr and ends with status 2, after the pages read before it.\n"
                     "  --am P      answer-mark threshold, percent (default 22)\n"
                     "  --rm P      reference-mark threshold, percent (default 70; 0 = as --am)\n"
                     "  --width IN  nominal paper width, inches (default 8.5)\n"
                     "With --print-form FILE is read as a sheet printed by \"tallymere-cli sheet\"\n"
                     "with D identification digits and N questions, its pages as they are (a\n"
                     "page that is not black and white ends with status 2). Each page prints\n"
                     "as one line: \"S\", one character per row from the last row to the first\n"
                     "(\"1\"..\"6\" the filled bubble, \"B\" none, \"X\" several), \"E\", CR LF.\n"
                     "Then --am defaults to 50 and --rm to 95.\n";

TImageScore Recogniser(const TCliRecogOptions &options) {
  TImageScore score;
  score.SetRows(59);
  score.SetPositions(15);
  score.SetAMThreshold(options.AM);
  score.SetRMThreshold(options.RM);
  score.SetPageWidth(options.Width);
  return score;
}

void PrintLines(const TImageScore &score, std::ostream &out) {
  for (const std::string &line : score.PageLines(1)) out << line << "\r\n";
}

// Prints the text of the pages read before a failure, then its message.
int ReadPrintForm(const TCliArgs &args, const std::string &path, std::ostream &out, std::ostream &err) {
  if (!args.Has("digits") || !args.Has("questions")) throw ECliUsage{"--print-form needs --digits and --questions"};
  // The digit counts the sheet generator prints.
  const int digits = args.IntValue("digits", 4), questions = args.IntValue("questions", 110);
  if (digits < 4 || digits > 9) throw ECliUsage{"--digits must be 4 to 9"};
  if (questions < 0) throw ECliUsage{"--questions must be 0 or more"};
  uFPImageScore::TImageScore score;
  score.SetDigits(digits);
  score.SetQuestions(questions);
  score.SetAMThreshold(args.DoubleValue("am", 50.0));
  score.SetRMThreshold(args.DoubleValue("rm", 95.0));
  const double width = args.DoubleValue("width", 8.5);
  if (!PageWidthUsable(width)) throw ECliUsage{"--width: " + kPageWidthRangeMessage};
  score.SetPageWidth(width);
  TImagePages pages;
  try {
    pages = SourcePages(path);
    score.Recognise(pages);
  } catch (const EUserError &e) {
    for (int page = 1; page < score.CurrentPage() && page <= score.PageCount(); ++page) {
      score.SelectPage(page);
      out << score.PageText();
    }
    err << PrintableMessage(e.what()) << "\n";
    return 2;
  }
  out << score.AllPagesText();
  return 0;
}

int Run(const std::vector<std::string> &argv, std::ostream &out, std::ostream &err) {
  TCliArgs args(argv, {"am", "rm", "width", "digits", "questions"}, {"print-form"});
  if (args.Positional().size() != 1) throw ECliUsage{"give exactly one FILE"};
  const std::string &path = args.Positional()[0];
  if (args.Has("print-form")) return ReadPrintForm(args, path, out, err);
  if (args.Has("digits") || args.Has("questions")) throw ECliUsage{"--digits and --questions go with --print-form"};
  const TCliRecogOptions options = RecogOptions(args);
  // Pages are read and recognised one at a time, each printed as soon as it
  // is read: a damaged page ends the run after the pages before it.
  int page = 0;
  bool recognising = false;
  try {
    const TSheetPages file(path);
    if (file.Count() == 0) {
      err << "The PDF file \"" << path << "\" holds no pages.\n";
      return 2;
    }
    for (page = 1; page <= file.Count(); ++page) {
      TImagePages image{file.AsScored(page - 1)};
      // A recogniser per page: it takes an image at the address it read last
      // for that image and would not read it again.
      TImageScore score = Recogniser(options);
      recognising = true;
      score.Recognise(image);
      recognising = false;
      PrintLines(score, out);
    }
  } catch (const EUserError &e) {
    // The readers name the file and page in their messages; the recogniser's
    // messages name neither.
    if (recognising) err << path << ", page " << page << ": ";
    err << PrintableMessage(e.what()) << "\n";
    return 2;
  }
  return 0;
}

TCliCommandRegistration registration({"recognise", "print the row lines the recogniser reads from a sheet image",
                                      kUsage, Run});
} // namespace
