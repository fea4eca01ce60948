// The score reports as rich text and as a workbook, opened by LibreOffice:
// the rich text is tables and paragraphs an office program lays out at once,
// the workbook keeps headings over their data and holds the pictures.
#include "OfficeText.h"
#include "OutputFixture.h"
#include "ReportFiles.h"
#include "ReportText.h"
#include "uScoreReports.h"

#include <cstdio>

namespace {
// n students on 40 questions, student k (from 0) answering the first 10 + k
// of them right: scores 10, 11, ... of 40.
void BuildStudents(TExportSession &f, int n) {
  f.SetKey("Q", std::vector<std::string>(40, "A"));
  for (int k = 0; k < n; ++k) {
    std::vector<std::string> answers(40, "B");
    std::fill(answers.begin(), answers.begin() + 10 + k, "A");
    f.AddStudent(1000 + k, answers);
    f.AddName(std::to_string(1000 + k), "Student " + std::to_string(k));
  }
  f.S.UseNamesFile = true;
}

size_t Count(const std::string &text, const std::string &part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The rows of a CSV sheet as lists of cells.
std::vector<std::vector<std::string>> CsvRows(const std::string &csv) {
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  for (char c : csv) {
    if (c == '\r') continue;
    if (c == '\n')
      rows.emplace_back(1);
    else if (c == ',')
      rows.back().emplace_back();
    else
      rows.back().back() += c;
  }
  return rows;
}

int ColumnOf(const std::vector<std::vector<std::string>> &rows, const std::string &cell) {
  for (const auto &row : rows)
    for (size_t i = 0; i < row.size(); ++i)
      if (row[i] == cell) return static_cast<int>(i);
  return -1;
}
} // namespace

TEST(ScoreReportFiles, StudentReportsInRichTextOpenInAnOfficeProgramWithEveryScore) {
  if (!OfficeAvailable()) GTEST_SKIP() << "LibreOffice is not installed";
  TExportSession f(40, "33004");
  BuildStudents(f, 10);
  TTempDir dir;
  const std::string rtf = dir.File("students.rtf");
  const TReportDoc doc = LayoutStudentReports(f.S, {}, 8.5, 11);
  WriteReportRtf(doc, rtf);
  const std::string text = ReadBytes(rtf);
  // No text frames; the logo is the only shape of a page.
  EXPECT_EQ(Count(text, "\\posx"), 0u);
  EXPECT_EQ(Count(text, "{\\shp"), static_cast<size_t>(doc.PageCount()));
  EXPECT_GT(Count(text, "\\row"), 100u);

  const std::string pdf = OfficeConvert(rtf, "pdf", "pdf");
  ASSERT_FALSE(pdf.empty()) << "LibreOffice could not open the .rtf";
  const auto pages = PdfPagesText(pdf);
  ASSERT_EQ(static_cast<int>(pages.size()), doc.PageCount());
  for (int k = 0; k < 10; ++k) {
    const std::string score = std::to_string(10 + k);
    EXPECT_TRUE(InOrder(pages[k], {"Student: " + std::to_string(1000 + k) + " - Student " + std::to_string(k),
                                   "Score: " + score + "/40", "Q", "A", "Pt", "Ttl->", score}))
        << pages[k];
  }
}

TEST(ScoreReportFiles, WorkbookHeadingsStandOverTheirDataAndThePicturesAreIn) {
  if (!OfficeAvailable()) GTEST_SKIP() << "LibreOffice is not installed";
  TExportSession f(40, "33004");
  BuildStudents(f, 3);
  TTempDir dir;
  const std::string xlsx = dir.File("summary.xlsx");
  WriteReportXlsx(LayoutSummaryReport(f.S, {}, 8.5, 11), xlsx);
  const auto rows = CsvRows(ReadFileText(OfficeConvert(xlsx, "csv", "csv")));
  for (auto [heading, data] : {std::pair{"ID", "1001"}, {"Name", "Student 1"}, {"Score", "11"}, {"Pct", "27.5%"}})
    EXPECT_EQ(ColumnOf(rows, heading), ColumnOf(rows, data)) << heading;
  // The edition's logo sits in the workbook as a picture.
  FILE *list = ::popen(("unzip -Z1 '" + xlsx + "'").c_str(), "r");
  ASSERT_NE(list, nullptr);
  std::string names;
  for (int c; (c = std::fgetc(list)) != EOF;) names += static_cast<char>(c);
  ::pclose(list);
  EXPECT_NE(names.find("xl/media/image1.png"), std::string::npos) << names;
}
