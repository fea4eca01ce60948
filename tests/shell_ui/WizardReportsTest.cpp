// The Output page's report buttons and picture file, and the report options
// kept in the settings file.
#include "SheetRows.h"
#include "WizardFixture.h"
#include "uScanLine.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

namespace {
// Takes the wizard from configuration to the Output page with a four-question key and two scored
// students. It then checks what each report button passes to the OutputReport service: the title,
// the file, and the page count of a report made for an 8.5 by 11 page. It also checks which report
// options reach the stored settings when the window closes. Line flattens a sheet's rows into the
// scan-line text that the session ingests.
std::string Line(const TSheetRows &rows) { return ConvertRowsToLine(rows.Rows, rows.IdDigits); }

struct TReportRun {
  std::string Title, File;
  int Pages = 0;
};
} // namespace

TEST(WizardReports, ButtonsRunTheReportsWithThePageOptions) {
  std::vector<TReportRun> runs;
  TWizardServices extra;
  extra.OutputReport = [&](const std::string &title, const TReportMaker &make, const std::string &file) {
    runs.push_back({title, file, make(8.5, 11).PageCount()});
    return true;
  };
  TWizardFixture f("", extra);
  f.Show();
  f.Type("edtTestName", "Math");
  f.Type("edtTestID", "T7");
  f.Type("edtQty", "4");
  f.W->Click("btnNext0");
  f.W->Click("btnNext1");
  TSheetRows key(4), a(4), b(4);
  key.MarkAll(4, 1);
  a.Id("0042").MarkAll(4, 1);
  // This student marks bubble 2 on every question against a key of bubble 1, so the two students
  // score differently.
  b.Id("0007").MarkAll(4, 2);
  f.W->Run([&] { f.L().Session.IngestMasterLine(Line(key)); });
  f.W->Click("btnNext2");
  f.W->Run([&] {
    f.L().Session.IngestStudentLine(Line(a));
    f.L().Session.IngestStudentLine(Line(b));
  });
  f.W->Click("btnNext3");
  f.W->Click("btnSummary");
  f.W->Click("btnReports");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].Title, "ReportPrinter Report");
  EXPECT_EQ(runs[0].File, (f.Folder / "Math - T7").string()); // the summary's default file
  EXPECT_EQ(runs[0].Pages, 1);
  EXPECT_EQ(runs[1].Pages, 2); // one page per student
  EXPECT_EQ(runs[1].File, "");

  // The picture: browsed, shown, cleared; the options kept on closing.
  f.Prompts.Answer(std::optional<std::string>("/tmp/crest.bmp"));
  f.W->Click("btnImage");
  EXPECT_EQ(qobject_cast<QLineEdit *>(f.W->Control("edtImage"))->text(), "/tmp/crest.bmp");
  f.W->Click("btnClearImage");
  EXPECT_EQ(qobject_cast<QLineEdit *>(f.W->Control("edtImage"))->text(), "");
  // The click flips the check box from its shown state, and the stored settings after closing must
  // hold StdCorrect false.
  f.W->Click("cbStdCorrect");
  f.W->Click("btnNext4");
  f.W->close();
  ASSERT_TRUE(f.Stored.has_value());
  EXPECT_FALSE(f.Stored->StdCorrect);
  EXPECT_TRUE(f.Stored->SumOverall);
  EXPECT_EQ(f.Stored->ImageFile, "");
}
