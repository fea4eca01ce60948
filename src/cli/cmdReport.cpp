// tallymere-cli report: scores like "score", then writes one of the printed
// reports as a file whose extension picks the format.
#include "CliCommands.h"
#include "CliScoreRun.h"
#include "CliText.h"
#include "EUserError.h"
#include "ReportFiles.h"
#include "SafeFile.h"
#include "TestSession.h"
#include "uAnalysisReport.h"
#include "uEdition.h"
#include "uItemStatsFile.h"
#include "uScoreChart.h"
#include "uScoreReports.h"

#include <chrono>
#include <optional>
#include <ostream>
#include <regex>

// The marked sheets (cmdReportMarked.cpp).
extern const char *const kMarkedReportUsage;
// Handles report marked; Run passes it the arguments after the word marked.
int RunMarkedReport(const std::vector<std::string> &argv, std::ostream &out, std::ostream &err);

namespace {
// kMarkedReportUsage is appended to this text in the registration at the end.
const char *kUsage =
    "Usage: tallymere-cli report summary|students|analysis --out FILE [score options] [report options]\n"
    "                            STUDENT_FILES_OR_FOLDERS...\n"
    "Scores the master and student sheets like \"tallymere-cli score\" (see its --help for\n"
    "--form, --questions, --master, --am, --rm, --width, --points, --penalty, --groups,\n"
    "--odd, --even, --decimals, --names and --no-zeros), then writes the report to FILE.\n"
    "The format follows FILE's extension: .pdf, .html (or .htm), .xlsx or .rtf.\n"
    "  summary          one line per student and question group, with group means\n"
    "  students         one report per student: every question, answer and points\n"
    "  analysis         point values, answer popularity, statistics and the score chart\n"
    "  --out FILE       the report file (replaced when it exists)\n"
    "  --no-overall     leave out the whole test (group 1)\n"
    "  --no-correct     student reports: no key answer beside a wrong answer\n"
    "  --image FILE     picture for the top right corner of every page (.bmp or .jpg)\n"
    "  --test-name T    test name of the headers; --test-id I the test ID\n"
    "  --date YYYY-MM-DD  test date (today)\n"
    "Analysis report:\n"
    "  --sections LIST  some of values,numbers,percent,statistics,graph,itemstats\n"
    "                   (all but itemstats)\n"
    "  --sd unbiased|biased  standard deviations over N-1 (the default) or N\n"
    "  --export-base BASE  also write BASE_PointValues.txt, BASE_PenaltyValues.txt (with\n"
    "                   penalties), BASE_PopNumbers.txt, BASE_PopPercent.txt and\n"
    "                   BASE_ScoreDist.txt and BASE_ItemStats.txt for the chosen sections\n"
    "  --item-stats FILE  also write the item statistics as tab-separated text: a\n"
    "                   heading and one line per question (Key, Facility, SD,\n"
    "                   Discrimination, PointBiserial, UpperLower, Efficiency, the\n"
    "                   shares of answer positions 1-6, blank and ambiguous, Flags),\n"
    "                   an empty line, then Name TAB Value lines for the whole test\n"
    "                   (lines end in CR LF; a figure that cannot be computed is empty)\n"
    "Exit status 2 when a sheet could not be read (the report holds the students\n"
    "scored before it), 1 when the report or an export file could not be written,\n"
    "the export base was refused or there were no students for \"students\".\n"
    "An existing FILE is replaced only once the new report is complete.\n";

} // namespace

// Today as YYYY-MM-DD, the default of --date. The days are floored from system_clock, which counts
// UTC, so near midnight the result can differ from the local date. The buffer holds the 10
// characters and the terminator.
std::string ReportToday() {
  auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  std::chrono::year_month_day ymd{days};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()));
  return buf;
}

namespace {
// These options are shared by the summary and student reports. LeadingZeros follows the score
// options (--no-zeros) rather than a report flag.
TScoreReportOptions ScoreReportOptions(const TCliArgs &args, const TScoreOptions &score) {
  TScoreReportOptions o;
  o.Overall = !args.Has("no-overall");
  o.CorrectAnswers = !args.Has("no-correct");
  o.LeadingZeros = score.LeadingZeros;
  o.ImageFile = args.Value("image");
  o.MainEdition = IsMainEdition();
  return o;
}

// Maps one --sections word to its flag in s, or to nullptr for an unknown word, which
// AnalysisOptions refuses.
bool *SectionNamed(TAnalysisSections &s, const std::string &name) {
  return name == "values"       ? &s.Values
         : name == "numbers"    ? &s.Numbers
         : name == "percent"    ? &s.Percent
         : name == "statistics" ? &s.Statistics
         : name == "graph"      ? &s.Graph
         : name == "itemstats"  ? &s.ItemStats
                                : nullptr;
}

TAnalysisOptions AnalysisOptions(const TCliArgs &args) {
  TAnalysisOptions o;
  // The printed report keeps its five sections unless the item statistics are asked for.
  o.Sections.ItemStats = false;
  if (args.Has("sections")) {
    // Once --sections is given, only the sections it names are on, itemstats included.
    o.Sections = {false, false, false, false, false, false};
    // The appended comma makes the last word end at a comma too: values,graph becomes
    // values,graph, and the loop takes values, then graph. An empty word, as from a doubled comma,
    // matches no section and is refused.
    const std::string list = args.Value("sections") + ",";
    for (size_t at = 0, comma; (comma = list.find(',', at)) != std::string::npos; at = comma + 1) {
      bool *section = SectionNamed(o.Sections, list.substr(at, comma - at));
      if (!section) throw ECliUsage{"unknown section \"" + list.substr(at, comma - at) + "\""};
      *section = true;
    }
  }
  // Any other word is refused; unbiased means standard deviations over N-1.
  const std::string sd = args.Value("sd", "unbiased");
  if (sd != "unbiased" && sd != "biased") throw ECliUsage{"--sd is unbiased or biased"};
  o.Unbiased = sd == "unbiased";
  o.ExportBase = args.Value("export-base");
  o.ImageFile = args.Value("image");
  o.MainEdition = IsMainEdition();
  o.Chart = ScoreChartPng;
  return o;
}

std::string ReportTitle(const std::string &kind) {
  return kind == "summary" ? kSummaryReportTitle : kind == "students" ? kStudentReportTitle : kAnalysisReportTitle;
}

const std::set<std::string> kKinds = {"summary", "students", "analysis"};

// marked is checked before anything else and takes all the remaining arguments, so it never passes
// through the option sets below.
int Run(const std::vector<std::string> &argv, std::ostream &out, std::ostream &err) {
  if (!argv.empty() && argv[0] == "marked")
    return RunMarkedReport(std::vector<std::string>(argv.begin() + 1, argv.end()), out, err);
  // The kind must be the first argument, before any option; it is dropped before TCliArgs reads
  // the rest.
  if (argv.empty() || !kKinds.count(argv[0])) throw ECliUsage{"name the report: summary, students or analysis"};
  const std::string kind = argv[0];
  // The score command's options plus this command's own; these two sets tell TCliArgs which
  // options take a value and which are flags.
  std::set<std::string> values = ScoreValueOptions(), flags = ScoreFlagOptions();
  values.insert({"out", "image", "test-name", "test-id", "date", "sections", "sd", "export-base", "item-stats"});
  flags.insert({"no-overall", "no-correct"});
  TCliArgs args(std::vector<std::string>(argv.begin() + 1, argv.end()), values, flags);
  const std::string file = args.Value("out");
  if (file.empty()) throw ECliUsage{"--out FILE is required"};
  // A negative format means an extension that no report writer handles; this is refused before
  // anything is scored.
  if (ReportFormatOfFile(file) < 0) throw ECliUsage{"--out needs a .pdf, .html, .htm, .xlsx or .rtf file"};
  const std::string date = args.Value("date", ReportToday());
  // Only the shape is checked: four digits, two and two. The default comes from ReportToday.
  if (!std::regex_match(date, std::regex(R"(\d{4}-\d{2}-\d{2})"))) throw ECliUsage{"--date needs YYYY-MM-DD"};
  // Read after the report's own checks. Per its header, this opens the database when a profile or
  // test set is named.
  const TScoreOptions score = ReadScoreOptions(args);
  std::optional<TAnalysisOptions> analysis;
  const std::string itemStats = args.Value("item-stats");
  // --item-stats is refused for summary and students, and also with an empty file name.
  if (args.Has("item-stats") && kind != "analysis") throw ECliUsage{"--item-stats goes with the analysis report"};
  if (args.Has("item-stats") && itemStats.empty()) throw ECliUsage{"--item-stats needs a file name"};
  if (kind == "analysis") {
    analysis = AnalysisOptions(args);
    // Refused before anything is scored or written.
    if (args.Has("export-base") && !ExportBaseAccepted(analysis->ExportBase)) {
      err << "information: " << kExportBaseRefused << "\n";
      return 1;
    }
    EnsureWidgetApplication(); // the chart is drawn with widgets, offscreen
  }

  TConsolePrompts prompts(err);
  // A file size limit is reported like a full disk instead of ending the program.
  IgnoreFileSizeSignal();
  try {
    // Said before anything is scored: the file could not be written anyway.
    CheckWriteTarget(file);
    // The item statistics file is checked the same way, but only when it is asked for.
    if (!itemStats.empty()) CheckWriteTarget(itemStats);
  } catch (const EUserError &e) {
    err << "error: " << PrintableMessage(e.what()) << "\n";
    return 1;
  }
  TSilentSound sound;
  // The session gets silent sound and the console prompts; its test name, ID and date are set
  // before scoring.
  TestSession session(prompts, sound);
  session.TestName = args.Value("test-name");
  session.TestID = args.Value("test-id");
  session.Date = date;
  // The status is kept, not acted on. When a sheet cannot be read it is 2, yet the report is still
  // written from the students scored before it, and 2 is returned at the end unless writing fails.
  const int status = ScoreSession(session, score, prompts);

  // Set only after ScoreSession, from --form as the score options hold it.
  session.FormNumber = score.Form;
  try {
    // Letter size, 8.5 by 11 inches, whatever --width was given for reading the sheets.
    TReportDoc doc(8.5, 11);
    std::optional<TAnalysis> a;
    // The analysis is built from the scored session only for the analysis report; it also feeds
    // the item statistics file below.
    if (analysis) a.emplace(session);
    // The pages go to the file as they are drawn.
    auto writer = OpenReportFile(file, {doc.PaperWidth(), doc.PaperHeight(), ReportTitle(kind)});
    doc.StreamTo(writer.get());
    if (a)
      DrawAnalysisReport(*a, session, *analysis, doc);
    else if (kind == "summary")
      DrawSummaryReport(session, ScoreReportOptions(args, score), doc);
    else
      DrawStudentReports(session, ScoreReportOptions(args, score), doc);
    // The document is finished before the writer and both come before the "wrote" line, so that
    // line is printed only for a complete file.
    doc.Finish();
    writer->Finish();
    out << "wrote " << file << " (" << doc.PageCount() << (doc.PageCount() == 1 ? " page" : " pages") << ")\n";
    // Written after the report, so a failure here leaves the report written but still ends with
    // status 1.
    if (a && !itemStats.empty()) {
      WriteItemStatsFile(itemStats, a->ItemStatistics());
      out << "wrote " << itemStats << "\n";
    }
  } catch (const EUserError &e) {
    // Any EUserError while drawing or writing, including a full disk or a file size limit, ends
    // with status 1 in place of the scoring status.
    err << "error: " << PrintableMessage(e.what()) << "\n";
    return 1;
  }
  // This is 0, or 2 when a sheet could not be read during scoring.
  return status;
}

// The full usage is this command's text followed by the marked report's.
TCliCommandRegistration reg({"report", "score sheets like score, then write the summary, student or analysis report",
                             std::string(kUsage) + kMarkedReportUsage, Run});
} // namespace
