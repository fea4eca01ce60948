// Sheets printed for a class: every student's pages carry the name, the
// test name and the bubbled ID, blank sets follow; the bubbled IDs read back
// through the recogniser exactly, and what the fonts cannot show is told.
#include "ReportPageText.h"
#include "ReportRaster.h"
#include "uClassSheets.h"

#if TALLYMERE_HAVE_RECOGNITION
#include "uImageScore.h"
#include "uScanLine.h"
#endif

#include <gtest/gtest.h>

namespace {
bool Near(double a, double b) { return std::abs(a - b) < 1e-9; }

bool Holds(const TReportPage &page, const std::string &line) {
  return PageText(page).find("\n" + line + "\n") != std::string::npos;
}

// The digit values of the filled ID bubbles, group by group.
std::string FilledDigits(const TReportPage &page, int digits) {
  std::string id(digits, ' ');
  for (const auto &item : page.Items()) {
    auto r = std::get_if<TRectItem>(&item);
    if (!r || r->CornerW == 0 || !r->Filled || r->Fill != clBlack) continue;
    for (int i = 0; i < digits; ++i)
      for (int v = 0; v < 10; ++v)
        if (Near(r->X1, 0.5 + 1.09375 + 0.5 * (v % 5) + 0.08) && Near(r->Y1, 0.7 + i / 3.0 + (v / 5) / 6.0))
          id[i] = id[i] == ' ' ? char('0' + v) : '?';
  }
  return id;
}

TClassRun ClassRun(int digits, int questions, std::vector<TClassStudent> students, int blank = 0) {
  return TClassRun{digits, questions, "Unit 3 Quiz", blank, std::move(students)};
}
} // namespace

TEST(ClassSheets, EachStudentGetsAllPagesOfTheRunThenTheBlankSets) {
  const TClassRun run = ClassRun(4, 200, {{1, "0427", "Zoë Müller"}, {2, "1000", "Bo"}}, 1);
  TReportDoc doc;
  DrawClassSheets(doc, run);
  ASSERT_EQ(doc.PageCount(), 6);
  EXPECT_EQ(ClassSheetPages(run), 6);
  const std::vector<std::pair<std::string, std::string>> expected{
      {"Zoë Müller", "0427"}, {"Zoë Müller", "0427"}, {"Bo", "1000"}, {"Bo", "1000"}, {"", "    "}, {"", "    "}};
  for (int p = 0; p < 6; ++p) {
    const TReportPage &page = doc.Pages()[p];
    const auto &[name, id] = expected[p];
    EXPECT_TRUE(Holds(page, "Unit 3 Quiz")) << p;
    EXPECT_EQ(FilledDigits(page, 4), id) << p;
    if (!name.empty()) {
      EXPECT_TRUE(Holds(page, name)) << p;
      EXPECT_TRUE(Holds(page, id)) << "the ID written after the grid's title, page " << p;
    }
  }
  // The second page of a set goes on with question 111.
  EXPECT_TRUE(Holds(doc.Pages()[1], "111"));
  EXPECT_FALSE(Holds(doc.Pages()[0], "111"));
}

TEST(ClassSheets, NamesTheFontsCannotFullyShowAreToldOnceWithTheirLines) {
  const std::string unassigned = "\xCD\xB8"; // U+0378, in no font
  TClassRun run = ClassRun(4, 10, {{1, "0001", "Ann"}, {2, "0002", "A" + unassigned}, {5, "0005", unassigned}});
  EXPECT_EQ(UnshownCharactersMessage(run),
            "Some characters have no glyph in the fonts installed: each of them prints as an empty square, the rest "
            "of the text as written.\r\nNames on these lines of the names file: 2, 5.");
  run.TestName = "Quiz " + unassigned;
  EXPECT_NE(UnshownCharactersMessage(run).find("\r\nThe test name."), std::string::npos);
  EXPECT_EQ(UnshownCharactersMessage(ClassRun(4, 10, {{1, "0001", "Дмитрий"}, {2, "0002", "Αλέξανδρος"}})), "");
}

#if TALLYMERE_HAVE_RECOGNITION
namespace {
std::vector<std::string> Recognise(const TReportDoc &doc, int pageIndex, int dpi) {
  TImagePages image{RenderPageToBits(doc, pageIndex, dpi)};
  TImageScore score;
  score.SetRows(59);
  score.SetPositions(15);
  score.SetAMThreshold(22.0);
  score.SetRMThreshold(70.0);
  score.SetPageWidth(8.5);
  score.Recognise(image);
  return score.PageLines(1);
}

std::string ReadId(const std::vector<std::string> &rows, int digits) {
  return DecodeStudentId(DecodeScanLine(ConvertRowsToLine(rows, digits), digits, 118 - 2 * digits, false).IdPart);
}

// A pencil mark a student adds in the box of the digit bubble of value v, group i.
void MarkDigit(TReportPage &page, int i, int v) {
  const double x = 0.5 + 1.09375 + 0.5 * (v % 5) + 0.08, y = 0.7 + (i - 1) / 3.0 + (v / 5) / 6.0;
  page.FillRect(x, y, x + 0.194, y + 0.083);
}
} // namespace

class ClassSheetsRead : public ::testing::TestWithParam<int> {};

// The written name, test name and digits lie off every sampled place: the
// rows read the bubbled ID and nothing else.
TEST_P(ClassSheetsRead, PrefilledIdsReadExactly) {
  const std::string longName = "Maximiliana Alexandrina Konstantinopoulou-Featherstonehaugh";
  for (auto [digits, id] : std::vector<std::pair<int, std::string>>{
           {4, "0427"}, {4, "9999"}, {4, "0000"}, {4, "1709"}, {9, "123456789"}, {9, "908070605"}}) {
    TReportDoc doc;
    DrawClassSheets(doc, ClassRun(digits, 118 - 2 * digits, {{1, id, longName}}));
    const auto rows = Recognise(doc, 0, GetParam());
    EXPECT_EQ(ReadId(rows, digits), id) << GetParam() << " dpi";
    for (int r = 0; r < 59; ++r) {
      const std::string &line = rows[r];
      std::string marks;
      for (char c : line)
        if ((c >= 'C' && c <= 'G') || c >= 'J' || (c == 'B' && r >= 2 * digits)) marks += c;
      const bool idRow = r < 2 * digits;
      const int v = idRow ? id[r / 2] - '0' : -1;
      const std::string expected = idRow && v / 5 == r % 2 ? std::string(1, char('C' + v % 5)) : "";
      EXPECT_EQ(marks, expected) << "row " << r + 1 << " of ID " << id << ": " << line;
    }
  }
}

// A student who bubbles over the printed ID is read as any sheet is.
TEST_P(ClassSheetsRead, MarksOverAPrefilledIdReadAsTheReaderDecides) {
  TReportDoc doc;
  DrawClassSheets(doc, ClassRun(4, 110, {{1, "0427", "Ann"}}));
  MarkDigit(doc.Pages()[0], 2, 4); // already bubbled: no change
  EXPECT_EQ(ReadId(Recognise(doc, 0, GetParam()), 4), "0427");
  MarkDigit(doc.Pages()[0], 3, 7); // a second value in the third group
  EXPECT_EQ(ReadId(Recognise(doc, 0, GetParam()), 4), "BAD Two Bubble Number");
}

INSTANTIATE_TEST_SUITE_P(Resolutions, ClassSheetsRead, ::testing::Values(150, 200, 300),
                         [](const auto &info) { return std::to_string(info.param) + "dpi"; });
#endif
