// tallymere-cli report: scores like "score", then writes one of the printed
// reports as a file whose extension picks the format.
#include "CliCommands.h"
#include "CliScoreRun.h"
#include "EUserError.h"
#include "ReportFiles.h"
#include "TestSession.h"
#include "uEdition.h"
#include "uScoreReports.h"

#include <chrono>
#include <functional>
#include <map>
#include <ostream>
#include <regex>

namespace {
const char *kUsage = "Usage: tallymere-cli report summary|students --out FILE [score options] [report options]\n"
                     "                            STUDENT_FILES_OR_FOLDERS...\n"
                     "Scores the master and student sheets like \"tallymere-cli score\" (see its --help for\n"
                     "--form, --questions, --master, --am, --rm, --width, --points, --odd, --even,\n"
                     "--decimals, --names and --no-zeros), then writes the report to FILE. The format\n"
                     "follows FILE's extension: .pdf, .html (or .htm), .xlsx or .rtf.\n"
                     "  summary          one line per student and question group, with group means\n"
                     "  students         one report per student: every question, answer and points\n"
                     "  --out FILE       the report file (replaced when it exists)\n"
                     "  --no-overall     leave out the whole test (group 1)\n"
                     "  --no-correct     student reports: no key answer beside a wrong answer\n"
                     "  --image FILE     picture for the top right corner of every page (.bmp or .jpg)\n"
                     "  --test-name T    test name of the headers; --test-id I the test ID\n"
                     "  --date YYYY-MM-DD  test date (today)\n"
                     "Exit status 2 when a sheet could not be read (the report holds the students\n"
                     "scored before it), 1 when the report could not be written.\n";

std::string Today() {
  auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  std::chrono::year_month_day ymd{days};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()));
  return buf;
}

struct TReportKind {
  std::function<TReportDoc(TestSession &, const TScoreReportOptions &)> Layout;
};

const std::map<std::string, TReportKind> &Kinds() {
  static const std::map<std::string, TReportKind> kinds = {
      {"summary", {[](TestSession &s, const TScoreReportOptions &o) { return LayoutSummaryReport(s, o, 8.5, 11); }}},
      {"students", {[](TestSession &s, const TScoreReportOptions &o) { return LayoutStudentReports(s, o, 8.5, 11); }}},
  };
  return kinds;
}

int Run(const std::vector<std::string> &argv, std::ostream &out, std::ostream &err) {
  if (argv.empty() || !Kinds().count(argv[0])) throw ECliUsage{"name the report: summary or students"};
  const TReportKind &kind = Kinds().at(argv[0]);
  std::set<std::string> values = ScoreValueOptions(), flags = ScoreFlagOptions();
  values.insert({"out", "image", "test-name", "test-id", "date"});
  flags.insert({"no-overall", "no-correct"});
  TCliArgs args(std::vector<std::string>(argv.begin() + 1, argv.end()), values, flags);
  const std::string file = args.Value("out");
  if (file.empty()) throw ECliUsage{"--out FILE is required"};
  if (ReportFormatOfFile(file) < 0) throw ECliUsage{"--out needs a .pdf, .html, .htm, .xlsx or .rtf file"};
  const std::string date = args.Value("date", Today());
  if (!std::regex_match(date, std::regex(R"(\d{4}-\d{2}-\d{2})"))) throw ECliUsage{"--date needs YYYY-MM-DD"};
  const TScoreOptions score = ReadScoreOptions(args);

  TConsolePrompts prompts(err);
  TSilentSound sound;
  TestSession session(prompts, sound);
  session.TestName = args.Value("test-name");
  session.TestID = args.Value("test-id");
  session.Date = date;
  const int status = ScoreSession(session, score, prompts);

  TScoreReportOptions options;
  options.Overall = !args.Has("no-overall");
  options.CorrectAnswers = !args.Has("no-correct");
  options.LeadingZeros = score.LeadingZeros;
  options.ImageFile = args.Value("image");
  options.MainEdition = IsMainEdition();
  TReportDoc doc = kind.Layout(session, options);
  try {
    WriteReportFile(doc, file);
  } catch (const EUserError &e) {
    err << "error: " << e.what() << "\n";
    return 1;
  }
  out << "wrote " << file << " (" << doc.PageCount() << (doc.PageCount() == 1 ? " page" : " pages") << ")\n";
  return status;
}

TCliCommandRegistration reg({"report", "score sheets like score, then write the summary or student reports", kUsage,
                             Run});
} // namespace
