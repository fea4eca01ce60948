// "tallymere-cli score --export csv|moodle|canvas" on sheet images drawn
// here: a standard CSV reader (Python's csv module) reads each file, and the
// scores in it are the ones "score" prints.
#include "NominalSheet.h"
#include "SheetRows.h"
#include "uImageFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
void DrawSheet(const std::string &id, const std::vector<std::vector<int>> &bubbles, const fs::path &file) {
  TSheetRows rows(5);
  rows.Id(id);
  for (size_t k = 0; k < bubbles.size(); ++k)
    for (int b : bubbles[k]) rows.Mark(static_cast<int>(k) + 1, b);
  TNominalSheet sheet(200, 15);
  for (int r = 0; r < TNominalSheet::kRows; ++r)
    for (char c : rows.Rows[r]) sheet.Fill(r + 1, c - 'A' + 1);
  SaveTiffG4(file.string(), sheet.Page());
}

std::string Output(const std::string &command) {
  std::string out;
  FILE *pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return out;
}

// ID TAB score per line, in file order, as Python's csv module reads the
// file: `idColumn` and `scoreColumn` name the heading's columns, `skip` the
// lines after the heading that are no students.
std::string ReadWithPython(const fs::path &file, const std::string &idColumn, const std::string &scoreColumn,
                           int skip) {
  const std::string script = "import csv,sys\n"
                             "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                             "    rows = list(csv.DictReader(f, strict=True))\n"
                             "for r in rows[int(sys.argv[4]):]:\n"
                             "    print(r[sys.argv[2]] + '\\t' + r[sys.argv[3]])\n";
  const fs::path py = file.parent_path() / "read.py";
  std::ofstream(py) << script;
  return Output("python3 '" + py.string() + "' '" + file.string() + "' '" + idColumn + "' '" + scoreColumn + "' " +
                std::to_string(skip));
}
} // namespace

TEST(GradebookCli, FilesParseAsCsvAndHoldTheScoresScorePrints) {
  const fs::path dir = fs::temp_directory_path() / ("tallymere-gradebook-cli-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "students");
  DrawSheet("00000", {{1}, {2}, {3}, {4}, {5}, {6}}, dir / "master.tif");
  DrawSheet("98765", {{1}, {3}, {}, {4, 5}, {5}, {6}}, dir / "students/a.tif");
  DrawSheet("00123", {{1}, {2}, {3}, {4}, {5}, {6}}, dir / "students/b.tif");
  DrawSheet("04567", {{2}, {2}, {3}, {1}, {}, {6}}, dir / "students/c.tif");
  std::ofstream(dir / "names.txt", std::ios::binary) << "00123\tAnn Archer\r\n98765\tDee, \"D\" Dunn\r\n";
  const std::string cli = std::string(TALLYMERE_BIN_DIR) +
                          "/tallymere-cli score --form 32405 --questions 6 "
                          "--decimals 2 --master " +
                          (dir / "master.tif").string() + " --names " + (dir / "names.txt").string() + " ";
  // score prints ID, score, possible and percent.
  std::string printed;
  std::istringstream lines(Output(cli + (dir / "students").string()));
  for (std::string line; std::getline(lines, line);) printed += line.substr(0, line.find('\t', 6)) + "\n";
  ASSERT_EQ(printed, "00123\t6.00\n04567\t3.00\n98765\t3.00\n");
  const struct {
    std::string Format, Id, Score;
    int Skip;
  } files[] = {{"csv", "ID", "Score", 0}, {"moodle", "ID number", "Score", 0}, {"canvas", "SIS User ID", "Score", 1}};
  for (const auto &f : files) {
    SCOPED_TRACE(f.Format);
    const fs::path out = dir / (f.Format + ".csv");
    Output(cli + "--export " + f.Format + " --out " + out.string() + " " + (dir / "students").string());
    // Without a test name the grade column is called "Score".
    EXPECT_EQ(ReadWithPython(out, f.Id, f.Score, f.Skip), printed);
  }
  EXPECT_NE(ReadWithPython(dir / "csv.csv", "Name", "Q4", 0).find("Dee, \"D\" Dunn\t?"), std::string::npos);
  fs::remove_all(dir);
}
