// "tallymere-cli score --export" on sheet images drawn here must write the
// same bytes as the writer run in process on a session fed the same rows.
#include "NominalSheet.h"
#include "SheetRows.h"
#include "TScriptedPrompts.h"
#include "TestSession.h"
#include "uExportFormats.h"
#include "uImageFile.h"
#include "uNamesFile.h"
#include "uScanLine.h"
#include "uTextExports.h"

#include "../Workbook.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
// Five ID digits and six questions must match what the sheets are drawn with.
constexpr int kDigits = 5, kQuestions = 6;
const std::string kForm = "32405";

// The file is read in binary mode, so CRLF endings compare exactly.
std::string ReadBytes(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// bubbles[k] lists the bubbles marked for question k+1. An empty list leaves the question blank,
// and two entries make a double mark.
TSheetRows Sheet(const std::string &id, const std::vector<std::vector<int>> &bubbles) {
  TSheetRows rows(kDigits);
  rows.Id(id);
  for (size_t k = 0; k < bubbles.size(); ++k)
    for (int b : bubbles[k]) rows.Mark(static_cast<int>(k) + 1, b);
  return rows;
}

// Each letter in a row fills one bubble, with 'A' as column 1. The page is saved as a Group 4 TIFF
// for the command to read.
void DrawSheet(const TSheetRows &rows, const fs::path &file) {
  TNominalSheet sheet(200, 15);
  for (int r = 0; r < TNominalSheet::kRows; ++r)
    for (char c : rows.Rows[r]) sheet.Fill(r + 1, c - 'A' + 1);
  SaveTiffG4(file.string(), sheet.Page());
}

// The master, then students out of ID order with a blank, a double mark and
// a wrong answer among them.
const TSheetRows kMaster = Sheet("00000", {{1}, {2}, {3}, {4}, {5}, {6}});
const std::vector<TSheetRows> kStudents = {
    Sheet("98765", {{1}, {3}, {}, {4, 5}, {5}, {6}}),
    Sheet("00123", {{1}, {2}, {3}, {4}, {5}, {6}}),
    Sheet("04567", {{2}, {2}, {3}, {1}, {}, {6}}),
};

class ScoreExportCli : public ::testing::Test {
protected:
  // The sheets are drawn once for all tests. The process ID in the folder name keeps runs at the
  // same time apart.
  static void SetUpTestSuite() {
    Dir = fs::temp_directory_path() / ("tallymere-score-export-cli-" + std::to_string(::getpid()));
    fs::remove_all(Dir);
    fs::create_directories(Dir / "students");
    DrawSheet(kMaster, Dir / "master.tif");
    for (size_t i = 0; i < kStudents.size(); ++i)
      DrawSheet(kStudents[i], Dir / "students" / ("s" + std::to_string(i) + ".tif"));
    // The names include a comma and quotes, so the exports must quote them.
    std::ofstream(Dir / "names.txt", std::ios::binary) << "00123\tAnn Archer\r\n98765\tDee, \"D\" Dunn\r\n";
  }
  static void TearDownTestSuite() { fs::remove_all(Dir); }

  // The same session in process, from the rows the sheets were drawn from.
  std::string InProcess(int index, const TExportOptions &o, int decimals, bool names) {
    TScriptedPrompts prompts;
    TSilentSound sound;
    TestSession s(prompts, sound);
    s.SetFormNumber(kForm);
    // The steps follow the command's own: tables for six questions, point values and decimals.
    // Then the master line goes in before the student lines, built from the same rows the images
    // came from.
    s.BuildSessionTables(kQuestions);
    s.InitPointValues();
    s.SetDisplayDecimals(decimals);
    s.IngestMasterLine(ConvertRowsToLine(kMaster.Rows, kDigits));
    for (const auto &rows : kStudents) s.IngestStudentLine(ConvertRowsToLine(rows.Rows, kDigits));
    // This is the in-process form of --names: load the file and switch lookups on.
    if (names) {
      LoadNamesFile(s, (Dir / "names.txt").string());
      s.UseNamesFile = true;
    }
    fs::path out = Dir / ("inproc-" + std::to_string(index) + ".txt");
    WriteTextExport(s, index, out.string(), o);
    return ReadBytes(out);
  }

  // The output is discarded. Only the status from std::system is returned, and it is nonzero when
  // the command fails.
  static int RunCli(const std::string &arguments) {
    std::string cli = std::string(TALLYMERE_BIN_DIR) + "/tallymere-cli";
    return std::system((cli + " " + arguments + " >/dev/null 2>&1").c_str());
  }

  static fs::path Dir;
};
fs::path ScoreExportCli::Dir;

TEST_F(ScoreExportCli, EveryFormatWritesTheInProcessBytes) {
  // Options are the command-line flags. Export, Decimals and Names are the same choices made in
  // process. The second run passes no flags, so the command's defaults must match quotes off,
  // zeros on, one decimal and no names.
  struct TRun {
    std::string Options;
    TExportOptions Export;
    int Decimals;
    bool Names;
    std::vector<int> Formats;
  } runs[] = {{"--quotes --no-zeros --decimals 2 --names " + (Dir / "names.txt").string(),
               {true, false},
               2,
               true,
               {exGeneric, exGradeQuick, exGradeSpeed, exDetailed, exUtSis, exSummary, exSummaryGroups, exPoint,
                exIndividualTest, exCtapivText}},
              {"", {false, true}, 1, false, {exGeneric, exSummaryGroups, exCtapivText}}};
  for (const auto &run : runs) {
    for (int index : run.Formats) {
      // Each format's command-line name is taken from the format table, so the test and the
      // command share one list.
      const std::string format = ExportFormats()[index].CliName;
      fs::path out = Dir / ("cli-" + format + ".txt");
      std::string args = "score --form " + kForm + " --questions " + std::to_string(kQuestions) + " --master " +
                         (Dir / "master.tif").string() + " --export " + format + " --out " + out.string() + " " +
                         run.Options + " " + (Dir / "students").string();
      ASSERT_EQ(RunCli(args), 0) << args;
      std::string expected = InProcess(index, run.Export, run.Decimals, run.Names);
      // Three students mean three lines, which keeps an empty but matching output from passing.
      EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), 3) << "three students";
      EXPECT_EQ(ReadBytes(out), expected) << args;
    }
  }
}

TEST_F(ScoreExportCli, CtapivFillsTheTemplateWorkbookAndFailsLoudly) {
  const std::string templ = (Dir / "district.xls").string(), out = (Dir / "filled.xls").string();
  MakeTemplate(templ, "bandoly");
  const std::string common = "score --form " + kForm + " --questions " + std::to_string(kQuestions) + " --master " +
                             (Dir / "master.tif").string() + " --names " + (Dir / "names.txt").string() +
                             " --export ctapiv --out " + out + " ";
  // The students fill sheet 10 in ID order, columns 6 to 8. Row 4 holds ID-name, and row 9+q holds
  // the answer to question q only where it differs from the key. For example, 04567's answer B to
  // question 1 goes to row 10, and its blank question 5 is "-" in row 14. 98765's double mark on
  // question 4 is "?" in row 13.
  ASSERT_EQ(RunCli(common + "--template " + templ + " " + (Dir / "students").string()), 0);
  TWorkbook book = ReadWorkbook(out, "bandoly");
  const std::map<std::tuple<int, int, int>, std::string> students = {{{10, 4, 6}, "00123-Ann Archer"},
                                                                     {{10, 4, 7}, "04567-"},
                                                                     {{10, 10, 7}, "B"},
                                                                     {{10, 13, 7}, "A"},
                                                                     {{10, 14, 7}, "-"},
                                                                     {{10, 4, 8}, "98765-Dee, \"D\" Dunn"},
                                                                     {{10, 11, 8}, "C"},
                                                                     {{10, 12, 8}, "-"},
                                                                     {{10, 13, 8}, "?"}};
  // Cells outside sheet 10 columns 6 and up, and the template's "pre" cells, are removed, leaving
  // only what the fill wrote.
  for (auto it = book.Cells.begin(); it != book.Cells.end();)
    it = std::get<0>(it->first) == 10 && std::get<2>(it->first) >= 6 && it->second != "pre" ? std::next(it)
                                                                                            : book.Cells.erase(it);
  EXPECT_EQ(book.Cells, students);
  // The filled sheet must still be protected.
  EXPECT_TRUE(book.Protected);

  // The output is removed so the next check shows the failed run created nothing.
  fs::remove(out);
  EXPECT_NE(RunCli(common + "--template " + (Dir / "missing.xls").string() + " " + (Dir / "students").string()), 0);
  EXPECT_FALSE(fs::exists(out));
}

// The first child process of parent, or 0.
pid_t ChildOf(pid_t parent) {
  for (const auto &entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string pid, name, state;
    pid_t ppid = 0;
    // The fields of /proc/<pid>/stat start with the pid, the name in parentheses, the state and
    // the parent pid. The first entry whose parent matches is returned.
    if (stat >> pid >> name >> state >> ppid && ppid == parent) return static_cast<pid_t>(std::stol(pid));
  }
  return 0;
}

// The program, or the helper it runs to fill the workbook, ended while
// LibreOffice has the copy open, however it is ended: the office goes with
// it, and so do its profile, the half-filled copy and its lock file; the
// earlier workbook stays as it was.
TEST_F(ScoreExportCli, EndingTheFillMidwayLeavesNoOfficeAndNoCopy) {
  const std::string templ = (Dir / "kill-template.xls").string();
  MakeTemplate(templ, "bandoly");
  const fs::path folder = Dir / "killed", temp = folder / "tmp", out = folder / "filled.xls";
  const std::string cli = std::string(TALLYMERE_BIN_DIR) + "/tallymere-cli";
  const std::vector<std::string> args = {cli,
                                         "score",
                                         "--form",
                                         kForm,
                                         "--questions",
                                         std::to_string(kQuestions),
                                         "--master",
                                         (Dir / "master.tif").string(),
                                         "--export",
                                         "ctapiv",
                                         "--out",
                                         out.string(),
                                         "--template",
                                         templ,
                                         (Dir / "students").string()};
  const struct {
    bool Helper;
    int Signal;
  } cases[] = {{false, SIGTERM}, {false, SIGINT}, {false, SIGKILL}, {true, SIGKILL}};
  for (const auto &c : cases) {
    const std::string what =
        std::string(c.Helper ? "helper" : "program") + " ended by signal " + std::to_string(c.Signal);
    // Each case starts from an empty folder, so leftovers from one case cannot satisfy or fail the
    // next.
    fs::remove_all(folder);
    fs::create_directories(temp);
    // The earlier workbook must survive the killed fill.
    std::ofstream(out, std::ios::binary) << "earlier";
    std::vector<char *> argv;
    for (const auto &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t program = fork();
    if (program == 0) {
      // TMPDIR points at temp, so the office's profile and files land where the test can watch
      // them. The office count below looks for this path.
      setenv("TMPDIR", temp.c_str(), 1);
      execv(cli.c_str(), argv.data());
      // _exit with 127 ends the child if execv fails, without running the parent's exit handlers.
      _exit(127);
    }
    // The office has the copy open (its lock file is there): the fill is under way.
    auto copyOpen = [&] {
      // The fill folder may go while it is read.
      std::error_code ec;
      // The error_code form of the iterator stops quietly when the folder vanishes during the
      // scan.
      for (fs::recursive_directory_iterator e(folder, ec), end; !ec && e != end; e.increment(ec))
        if (e->path().filename().string().rfind(".~lock.", 0) == 0) return true;
      return false;
    };
    bool open = false;
    // The loop polls every 10 ms for up to 6000 rounds, about 60 seconds, and stops early if the
    // program exits.
    for (int i = 0; i < 6000 && !open && waitpid(program, nullptr, WNOHANG) == 0; ++i, usleep(10000)) open = copyOpen();
    ASSERT_TRUE(open) << what << ": the fill was not seen under way";
    // The helper is taken as the program's first child process.
    const pid_t target = c.Helper ? ChildOf(program) : program;
    ASSERT_GT(target, 0) << what;
    kill(target, c.Signal);
    // Reaping the program makes sure it has ended before cleanup is checked.
    waitpid(program, nullptr, 0);
    bool clean = false;
    // Cleanup gets up to 500 rounds of 20 ms, about 10 seconds. No process may name the temp path,
    // temp must be empty, and the folder must hold exactly the output and temp.
    for (int i = 0; i < 500 && !clean; ++i, usleep(20000))
      clean = OfficesOn(temp.string() + "/") == 0 && fs::is_empty(temp) &&
              std::distance(fs::directory_iterator(folder), fs::directory_iterator()) == 2;
    EXPECT_TRUE(clean) << what << ": offices " << OfficesOn(temp.string() + "/");
    for (const auto &e : fs::directory_iterator(folder)) EXPECT_TRUE(e.path() == out || e.path() == temp) << e.path();
    for (const auto &e : fs::directory_iterator(temp)) ADD_FAILURE() << what << ": " << e.path();
    // The earlier workbook keeps its bytes, so the output was never overwritten.
    EXPECT_EQ(ReadBytes(out), "earlier") << what;
  }
}

TEST_F(ScoreExportCli, AnUnknownFormatIsAUsageError) {
  std::string args = "score --form " + kForm + " --questions 6 --master " + (Dir / "master.tif").string() +
                     " --export nonsense --out " + (Dir / "x.txt").string() + " " + (Dir / "students").string();
  // An unknown format makes the command exit nonzero before any file is written.
  EXPECT_NE(RunCli(args), 0);
  EXPECT_FALSE(fs::exists(Dir / "x.txt"));
}
} // namespace
