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
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
constexpr int kDigits = 5, kQuestions = 6;
const std::string kForm = "32405";

std::string ReadBytes(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TSheetRows Sheet(const std::string &id, const std::vector<std::vector<int>> &bubbles) {
  TSheetRows rows(kDigits);
  rows.Id(id);
  for (size_t k = 0; k < bubbles.size(); ++k)
    for (int b : bubbles[k]) rows.Mark(static_cast<int>(k) + 1, b);
  return rows;
}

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
  static void SetUpTestSuite() {
    Dir = fs::temp_directory_path() / "tallymere-score-export-cli";
    fs::remove_all(Dir);
    fs::create_directories(Dir / "students");
    DrawSheet(kMaster, Dir / "master.tif");
    for (size_t i = 0; i < kStudents.size(); ++i)
      DrawSheet(kStudents[i], Dir / "students" / ("s" + std::to_string(i) + ".tif"));
    std::ofstream(Dir / "names.txt", std::ios::binary) << "00123\tAnn Archer\r\n98765\tDee, \"D\" Dunn\r\n";
  }
  static void TearDownTestSuite() { fs::remove_all(Dir); }

  // The same session in process, from the rows the sheets were drawn from.
  std::string InProcess(int index, const TExportOptions &o, int decimals, bool names) {
    TScriptedPrompts prompts;
    TSilentSound sound;
    TestSession s(prompts, sound);
    s.SetFormNumber(kForm);
    s.BuildSessionTables(kQuestions);
    s.InitPointValues();
    s.SetDisplayDecimals(decimals);
    s.IngestMasterLine(ConvertRowsToLine(kMaster.Rows, kDigits));
    for (const auto &rows : kStudents) s.IngestStudentLine(ConvertRowsToLine(rows.Rows, kDigits));
    if (names) {
      LoadNamesFile(s, (Dir / "names.txt").string());
      s.UseNamesFile = true;
    }
    fs::path out = Dir / ("inproc-" + std::to_string(index) + ".txt");
    WriteTextExport(s, index, out.string(), o);
    return ReadBytes(out);
  }

  static int RunCli(const std::string &arguments) {
    std::string cli = std::string(TALLYMERE_BIN_DIR) + "/tallymere-cli";
    return std::system((cli + " " + arguments + " >/dev/null 2>&1").c_str());
  }

  static fs::path Dir;
};
fs::path ScoreExportCli::Dir;

TEST_F(ScoreExportCli, EveryFormatWritesTheInProcessBytes) {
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
      const std::string format = ExportFormats()[index].CliName;
      fs::path out = Dir / ("cli-" + format + ".txt");
      std::string args = "score --form " + kForm + " --questions " + std::to_string(kQuestions) + " --master " +
                         (Dir / "master.tif").string() + " --export " + format + " --out " + out.string() + " " +
                         run.Options + " " + (Dir / "students").string();
      ASSERT_EQ(RunCli(args), 0) << args;
      std::string expected = InProcess(index, run.Export, run.Decimals, run.Names);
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
  for (auto it = book.Cells.begin(); it != book.Cells.end();)
    it = std::get<0>(it->first) == 10 && std::get<2>(it->first) >= 6 && it->second != "pre" ? std::next(it)
                                                                                            : book.Cells.erase(it);
  EXPECT_EQ(book.Cells, students);
  EXPECT_TRUE(book.Protected);

  fs::remove(out);
  EXPECT_NE(RunCli(common + "--template " + (Dir / "missing.xls").string() + " " + (Dir / "students").string()), 0);
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(ScoreExportCli, AnUnknownFormatIsAUsageError) {
  std::string args = "score --form " + kForm + " --questions 6 --master " + (Dir / "master.tif").string() +
                     " --export nonsense --out " + (Dir / "x.txt").string() + " " + (Dir / "students").string();
  EXPECT_NE(RunCli(args), 0);
  EXPECT_FALSE(fs::exists(Dir / "x.txt"));
}
} // namespace
