// "tallymere-cli report" on generated sheet files: the class scores 0042
// 9/10, 1001 10/10, 1002 5/10 and 1003 7/10 (names for 1001 and 1002), and
// every file format holds the same numbers.
#include "OfficeText.h"
#include "ReportText.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
// Shared fixture: one sheet folder and names file for the whole suite. Every Report call writes
// its captured output over the same two files, so Err and Out only ever show the last call's
// streams.
class ReportCli : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The process ID in the folder name keeps two runs of this binary apart. remove_all first
    // clears any folder left by an earlier process that had the same ID.
    Dir = fs::temp_directory_path() / ("tallymere-report-cli-" + std::to_string(::getpid()));
    fs::remove_all(Dir);
    std::string make = std::string(TALLYMERE_BIN_DIR) + "/make_score_sheets " + (Dir / "sheets").string();
    // A failed assertion here only returns from SetUpTestSuite. Report later reads master.tif,
    // class.pdf and the more folder from this sheets folder.
    ASSERT_EQ(std::system(make.c_str()), 0);
    // Names are given only for 1001 and 1002, as ID, tab, name with CRLF line ends, so 0042 and
    // 1003 must print with blank names.
    std::ofstream(Dir / "names.txt", std::ios::binary) << "1001\tAnn Archer\r\n1002\tBo Brown\r\n";
  }
  // Removes the sheets, the names file and every report the tests wrote.
  static void TearDownTestSuite() { fs::remove_all(Dir); }

  // Runs without a display or a session folder; stderr is kept.
  // prefix: shell commands before the program (a file size limit).
  static int Report(const std::string &kind, const std::string &out, const std::string &options = "",
                    std::string students = "", const std::string &prefix = "") {
    // An empty students argument means the full class: class.pdf and the more folder together give
    // the four scored students. Tests pass another path to narrow it.
    if (students.empty()) students = (Dir / "sheets/class.pdf").string() + " " + (Dir / "sheets/more").string();
    // The unset variables leave the program no display or session folder, so it must run headless.
    // The out path is single-quoted for the shell, and prefix runs first in the same shell, so a
    // ulimit set there binds the program.
    std::string cmd = prefix + "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u QT_QPA_PLATFORM " +
                      std::string(TALLYMERE_BIN_DIR) + "/tallymere-cli report " + kind + " --out '" + out +
                      "' --form 33004 --questions 10 --master " + (Dir / "sheets/master.tif").string() + " --names " +
                      (Dir / "names.txt").string() + " --test-name 'Unit 3' --test-id U3 --date 2026-12-16 " + options +
                      " " + students + " >" + (Dir / "stdout.txt").string() + " 2>" + (Dir / "stderr.txt").string();
    int rc = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code. This unpacks it and gives -1 when the
    // shell did not exit normally, a value no test expects.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  // Reads what the last Report call wrote to stderr; Out does the same for stdout.
  static std::string Err() { return ReadFileText((Dir / "stderr.txt").string()); }
  static std::string Out() { return ReadFileText((Dir / "stdout.txt").string()); }
  // A path inside the suite folder, for files the tests write and then read back.
  static std::string File(const std::string &name) { return (Dir / name).string(); }

  static fs::path Dir;
};
// The static member's one definition; it stays empty until SetUpTestSuite fills it.
fs::path ReportCli::Dir;

// A CSV sheet's rows with their empty cells left out: "a|b|c" per row.
std::string FilledCells(const std::string &csv) {
  std::string out, cell;
  bool rowHasCells = false;
  // The appended newline flushes the last cell even when the CSV has no final line break. Example:
  // "ID,,Name\r\n" gives "ID|Name\n\n", and a row of only empty cells becomes a bare newline.
  for (char c : csv + "\n") {
    if (c == ',' || c == '\n') {
      // The bar goes only between kept cells of one row, so leading or trailing empty cells leave
      // no stray bar.
      if (!cell.empty()) out += (rowHasCells ? "|" : "") + cell, rowHasCells = true;
      cell.clear();
      if (c == '\n') out += "\n", rowHasCells = false;
    } else if (c != '\r') {
      cell += c;
    }
  }
  return out;
}

// The summary's cells in reading order. IDs without a name have no name cell, and Group Total's
// 78% is the mean 7.8 over the 10 points.
const std::vector<std::string> kSummaryRows = {"0042", "9",    "90%",         "1001", "Ann Archer", "10",
                                               "100%", "1002", "Bo Brown",    "5",    "50%",        "1003",
                                               "7",    "70%",  "Group Total", "7.8",  "78%"};
} // namespace

// Each report prints one "wrote" line with its page count, and a clean run leaves stderr empty.
TEST_F(ReportCli, SummaryAndStudentPdfsWithoutADisplay) {
  ASSERT_EQ(Report("summary", File("summary.pdf")), 0) << Err();
  EXPECT_EQ(Err(), "");
  EXPECT_EQ(Out(), "wrote " + File("summary.pdf") + " (1 page)\n");
  auto summary = PdfPagesText(File("summary.pdf"));
  ASSERT_EQ(summary.size(), 1u);
  // Mean (9 + 10 + 5 + 7) / 4 = 7.75 rounds half to even: 7.8, and 78 %.
  EXPECT_TRUE(
      InOrder(summary[0], {"Test Name: Unit 3", "Ttl Points: 10", "Overall Group", "0042 9 90%",
                           "1001 Ann Archer 10 100%", "1002 Bo Brown 5 50%", "1003 7 70%", "Group Total 7.8 78%"}))
      << summary[0];

  // --no-correct leaves out the correct answers. With one page per student in ID order, index 2 is
  // 1002, whose page must hold no "X - " that would come before a shown answer.
  ASSERT_EQ(Report("students", File("students.pdf"), "--no-correct"), 0) << Err();
  EXPECT_EQ(Err(), "");
  auto students = PdfPagesText(File("students.pdf"));
  ASSERT_EQ(students.size(), 4u);
  // On 0042's page, blank question 3 shows a dash and an X and scores 0. The totals row gives 90%
  // of 10 possible points, with 9 scored.
  EXPECT_TRUE(InOrder(students[0], {"Student: 0042 -", "Score: 9/10 90%", "3 - X 0", "Ttl-> 90% 10 9"}));
  EXPECT_TRUE(InOrder(students[2], {"Student: 1002 - Bo Brown", "Score: 5/10 50%", "6 A X 0"}));
  EXPECT_EQ(students[2].find("X - "), std::string::npos);

  ASSERT_EQ(Report("summary", File("no-overall.pdf"), "--no-overall"), 0) << Err();
  // Only the whole test's group exists: nothing is left to list.
  EXPECT_EQ(PdfPagesText(File("no-overall.pdf"))[0].find("0042"), std::string::npos);
}

TEST_F(ReportCli, HtmlWorkbookAndRichTextHoldTheSameNumbers) {
  ASSERT_EQ(Report("summary", File("summary.html")), 0) << Err();
  std::string html = ReadFileText(File("summary.html"));
  std::vector<std::string> cells;
  // Wrapping each value as ">value</div>" matches whole cells only, so "9" cannot match inside
  // "90%".
  for (const auto &row : kSummaryRows) cells.push_back(">" + row + "</div>");
  EXPECT_TRUE(InOrder(html, cells)) << html;

  // The HTML check above still counts when the office program is missing. The rest needs that
  // program to convert files.
  if (!OfficeAvailable()) GTEST_SKIP() << "LibreOffice is not installed";
  ASSERT_EQ(Report("summary", File("summary.xlsx")), 0) << Err();
  // The workbook is turned into CSV and its empty cells are dropped, so the check does not depend
  // on which columns the layout leaves blank.
  std::string csv = FilledCells(ReadFileText(OfficeConvert(File("summary.xlsx"), "csv", "csv")));
  EXPECT_TRUE(InOrder(csv, {"Ttl Points: |10\n", "ID|Name|Score|Pct\n", "0042|9|90%\n", "1001|Ann Archer|10|100%\n",
                            "1002|Bo Brown|5|50%\n", "1003|7|70%\n", "Group Total|7.8|78%\n"}))
      << csv;
  ASSERT_EQ(Report("summary", File("summary.rtf")), 0) << Err();
  // Converting the rich text to PDF proves an office program can lay it out. An empty path means
  // the conversion failed.
  std::string pdf = OfficeConvert(File("summary.rtf"), "pdf", "pdf");
  ASSERT_FALSE(pdf.empty());
  EXPECT_TRUE(InOrder(PdfPagesText(pdf)[0],
                      {"0042", "9", "90%", "1001", "Ann Archer", "10", "100%", "Group Total", "7.8", "78%"}))
      << PdfPagesText(pdf)[0];
}

TEST_F(ReportCli, BadArgumentsAndUnwritableFiles) {
  // Exit code 64 marks a refused command line. The three cases are an unknown file extension, an
  // unknown report kind, and a date not in the year-first form the other calls use.
  EXPECT_EQ(Report("summary", File("summary.txt")), 64);
  EXPECT_EQ(Report("grades", File("x.pdf")), 64);
  EXPECT_EQ(Report("summary", File("x.pdf"), "--date 16/12/2026"), 64);
  // A folder that does not exist is a write failure instead: exit 1, one error line naming the
  // file and its folder, and no "wrote" line on stdout.
  EXPECT_EQ(Report("summary", "/nonexistent-folder/summary.pdf"), 1);
  EXPECT_EQ(Err(), "error: Cannot write the file \"/nonexistent-folder/summary.pdf\": the folder "
                   "\"/nonexistent-folder\" does not exist.\n");
  EXPECT_EQ(Out(), "");
}

TEST_F(ReportCli, NoStudentsOrAFullDiskWriteNothingAndSaySo) {
  // An empty folder holds no sheets, so there is nothing to score.
  fs::create_directories(Dir / "empty");
  const std::string kept = File("kept.pdf");
  // An earlier report at the target path must survive both failures below unchanged.
  std::ofstream(kept, std::ios::binary) << "last week's report";
  EXPECT_EQ(Report("students", kept, "", (Dir / "empty").string()), 1);
  EXPECT_NE(Err().find("error: There are no scored students to report on."), std::string::npos) << Err();
  EXPECT_EQ(ReadFileText(kept), "last week's report");

  // A limit of 8 KB on file sizes stands in for a full disk.
  EXPECT_EQ(Report("students", kept, "", (Dir / "sheets/more").string(), "ulimit -f 8; "), 1);
  // The system's words for a full disk, in the user's language.
  EXPECT_NE(Err().find("error: Cannot write the file \"" + kept + "\": " + std::strerror(ENOSPC)), std::string::npos)
      << Err();
  // Nothing may be reported as written when the write fails.
  EXPECT_EQ(Out(), "");
  EXPECT_EQ(ReadFileText(kept), "last week's report");
  // No file whose name holds ".kept.pdf" may be left in the suite folder. A partial copy written
  // beside the target and not removed would fail here.
  for (const auto &entry : fs::directory_iterator(Dir))
    EXPECT_EQ(entry.path().filename().string().find(".kept.pdf"), std::string::npos) << entry.path();
}

TEST_F(ReportCli, AnalysisWithItsSectionFiles) {
  // --export-base sets the path prefix for the section text files, each written as the base plus a
  // suffix such as _ScoreDist.txt.
  const std::string base = File("U3");
  ASSERT_EQ(Report("analysis", File("analysis.pdf"), "--export-base '" + base + "'"), 0) << Err();
  EXPECT_EQ(Err(), "");
  // The std dev is taken from the rounded mean 7.8. The deviations 1.2, 2.2, -2.8 and -0.8 square
  // and sum to 14.76; over N-1 = 3 that is 4.92, whose root is 2.218107301.
  auto pages = PdfPagesText(File("analysis.pdf"));
  ASSERT_EQ(pages.size(), 2u); // the chart goes to a second page
  // Correct 9, 10, 5, 7 of 10: 7.75 rounds half to even to 7.8.
  EXPECT_TRUE(InOrder(pages[0], {"Questions: 10", "Students: 4", "Question Point Values", "Popularity Numbers",
                                 "Popularity Percent", "Average Number Correct: 7.8", "Average Percent Correct: 78",
                                 "Un-Biased (N-1) Method", "Total Correct Std Dev: 2.218107301"}))
      << pages[0];
  EXPECT_TRUE(InOrder(pages[1], {"Test Analysis Report", "Page: 2"}));
  // One row per score in rising order with its count; each line ends in CRLF.
  EXPECT_EQ(ReadFileText(base + "_ScoreDist.txt"), "Score\tQty\r\n5\t1\r\n7\t1\r\n9\t1\r\n10\t1\r\n");
  // Only the opening rows are compared: questions 1 and 2 are worth one point each.
  EXPECT_EQ(ReadFileText(base + "_PointValues.txt").substr(0, 12), "1\t1\r\n2\t1\r\n3\t");
  EXPECT_TRUE(InOrder(ReadFileText(base + "_PopNumbers.txt"), {"3\t3\tC\t0\t0\t3\t0\t0\t0\t1\t0\r\n"}));
  EXPECT_TRUE(fs::exists(base + "_PopPercent.txt"));
  EXPECT_FALSE(fs::exists(base + "_PenaltyValues.txt")); // no penalties

  // The workbook holds the logo and the chart as pictures.
  ASSERT_EQ(Report("analysis", File("analysis.xlsx")), 0) << Err();
  const std::string listing = File("analysis-media.txt");
  // unzip -Z1 lists one archive entry name per line; the two media entries are the pictures stored
  // in the workbook.
  ASSERT_EQ(std::system(("unzip -Z1 '" + File("analysis.xlsx") + "' > '" + listing + "'").c_str()), 0);
  EXPECT_TRUE(InOrder(ReadFileText(listing), {"xl/media/image1.png", "xl/media/image2.png"})) << ReadFileText(listing);

  // Only the statistics section is asked for, so there is one page. With the biased method, 14.76
  // over N = 4 is 3.69, whose root is 1.920937271.
  ASSERT_EQ(Report("analysis", File("stats.pdf"), "--sections statistics --sd biased"), 0) << Err();
  auto stats = PdfPagesText(File("stats.pdf"));
  ASSERT_EQ(stats.size(), 1u);
  EXPECT_EQ(stats[0].find("Question Point Values"), std::string::npos);
  EXPECT_TRUE(InOrder(stats[0], {"Biased (N) Method", "Total Correct Std Dev: 1.920937271"})) << stats[0];
}

TEST_F(ReportCli, ARefusedExportBaseWritesNothing) {
  // An empty folder that must still be empty after each refused call.
  fs::create_directories(Dir / "refused");
  // The first base names a folder but no file; the second names a folder that does not exist. Both
  // must be refused before the report itself is written, since an analysis.pdf inside refused
  // would fail is_empty.
  for (const std::string base : {File("refused") + "/", File("no-such-folder/U3")}) {
    EXPECT_EQ(Report("analysis", File("refused/analysis.pdf"), "--export-base '" + base + "'"), 1);
    EXPECT_NE(Err().find("A valid directory and file name must be specified before a file can be exported."),
              std::string::npos)
        << Err();
    EXPECT_TRUE(fs::is_empty(Dir / "refused")) << base;
  }
  // An unknown section name or std dev method is a command-line error, exit 64.
  EXPECT_EQ(Report("analysis", File("x.pdf"), "--sections values,pictures"), 64);
  EXPECT_EQ(Report("analysis", File("x.pdf"), "--sd sample"), 64);
}

TEST_F(ReportCli, ItemStatisticsAsTabSeparatedText) {
  const std::string tsv = File("items.tsv"), base = File("I3");
  // Item statistics go to the --item-stats file and, with an export base, to base_ItemStats.txt as
  // well; the two must match exactly.
  ASSERT_EQ(Report("analysis", File("items.pdf"),
                   "--sections itemstats --export-base '" + base + "' --item-stats '" + tsv + "'"),
            0)
      << Err();
  EXPECT_EQ(Err(), "");
  EXPECT_TRUE(InOrder(Out(), {"wrote " + File("items.pdf"), "wrote " + tsv + "\n"})) << Out();
  const std::string text = ReadFileText(tsv);
  EXPECT_EQ(text, ReadFileText(base + "_ItemStats.txt"));
  std::vector<std::string> lines;
  // Splits on CRLF. Text after the last CRLF is not kept, so every line counted must end in one.
  for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  // One heading row, ten question rows, a blank line and eleven summary lines; seven of the
  // summary lines are checked below.
  ASSERT_EQ(lines.size(), 1u + 10 + 1 + 11) << text;
  EXPECT_EQ(lines[0], "Question\tKey\tFacility\tSD\tDiscrimination\tPointBiserial\tUpperLower\tEfficiency\t"
                      "Pos1\tPos2\tPos3\tPos4\tPos5\tPos6\tBlank\tAmbiguous\tFlags");
  // Question 3 (key C): 0042 left it blank, the others are right. Rest scores
  // 9 9 4 6 (0042 1001 1002 1003); the tie at 9 goes to the lower ID 0042,
  // so the upper group is wrong and the lower group (1002) right: -1. Points
  // 0 1 1 1 against the rest: cross products -2 over √(0.75 × 18); sorted,
  // they would make 3; against the totals 9 10 5 7: -1.25 over √(0.75 × 14.75).
  EXPECT_EQ(lines[3], "3\tC\t0.75\t0.5\t-0.544331054\t-0.375823014\t-1\t-0.6666666667\t0\t0\t0.75\t0\t0\t0\t0."
                      "25\t0\tnegative");
  // 1002 answered A on question 6 (key F).
  EXPECT_TRUE(lines[6].starts_with("6\tF\t0.75\t0.5\t")) << lines[6];
  EXPECT_EQ(lines[11], "");
  // This std dev uses the unrounded mean 7.75: the squares sum to 14.75, over 3 that is 4.9167,
  // whose root is 2.217355783. The median of 5, 7, 9 and 10 is 8.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 12, lines.begin() + 19),
            (std::vector<std::string>{"Students\t4", "Questions\t10", "Mean\t7.75", "SD\t2.217355783", "Median\t8",
                                      "Min\t5", "Max\t10"}));
  auto pages = PdfPagesText(File("items.pdf"));
  ASSERT_FALSE(pages.empty());
  EXPECT_TRUE(InOrder(pages[0], {"Item Statistics", "Test Summary", "Students: 4"})) << pages[0];
  EXPECT_EQ(pages[0].find("Question Point Values"), std::string::npos);

  // The item statistics option belongs to the analysis only; with summary it is a usage error.
  EXPECT_EQ(Report("summary", File("x.pdf"), "--item-stats '" + tsv + "'"), 64);
  // An unwritable item statistics path fails the run with exit 1.
  EXPECT_EQ(Report("analysis", File("x.pdf"), "--item-stats /nonexistent-folder/items.tsv"), 1);
  EXPECT_NE(Err().find("error: Cannot write the file \"/nonexistent-folder/items.tsv\""), std::string::npos) << Err();
}
