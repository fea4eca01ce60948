// The Output page's export and the names file as the wizard uses them.
#include "SheetFiles.h"
#include "SheetRows.h"
#include "WizardFixture.h"
#include "Workbook.h"
#include "uScanLine.h"

#include <QAbstractButton>
#include <QComboBox>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {
std::string ReadAll(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
std::string Line(const TSheetRows &rows) { return ConvertRowsToLine(rows.Rows, rows.IdDigits); }

// From the Configuration page on to Scan Tests: a key of four questions and
// student 0042 with question 4 answered A instead of D.
void ScoreOneStudent(TWizardFixture &f) {
  f.W->Click("btnNext0");
  f.W->Click("btnNext1");
  TSheetRows key(4), student(4);
  key.Mark(1, 1).Mark(2, 2).Mark(3, 3).Mark(4, 4);
  student.Id("0042").Mark(1, 1).Mark(2, 2).Mark(3, 3).Mark(4, 1);
  f.W->Run([&] { f.L().Session.IngestMasterLine(Line(key)); });
  f.W->Click("btnNext2");
  f.W->Run([&] { f.L().Session.IngestStudentLine(Line(student)); });
}
} // namespace

TEST(WizardOutput, NamesLabelAndExportWithLastDir) {
  TTempFolder folder;
  WriteText(folder / "names.txt", "0042\tAda Lovelace\r\n0043\tAlan Turing\r\n");
  std::vector<std::string> stored;
  TWizardServices extra;
  extra.StoreLastDir = [&](const std::string &dir) { stored.push_back(dir); };
  TWizardFixture f("", extra);
  f.Show();
  f.Type("edtTestName", "Math");
  f.Type("edtQty", "4");
  EXPECT_FALSE(f.W->Control("btnNamesC")->isEnabled()); // the switch is off
  f.W->Click("cbNamesC");                                     // the switch on: both boxes follow
  f.Prompts.Answer(std::optional<std::string>(folder / "names.txt"));
  f.W->Click("btnNamesC");
  EXPECT_TRUE(qobject_cast<QAbstractButton *>(f.W->Control("cbNames"))->isChecked());
  EXPECT_EQ(qobject_cast<QLineEdit *>(f.W->Control("edtNames"))->text().toStdString(), folder / "names.txt");
  ScoreOneStudent(f);
  EXPECT_EQ(f.L().StudentLabel, "Ada Lovelace");
  f.W->Click("btnNext3");
  f.Prompts.Answer(std::optional<std::string>(folder / "out.txt"));
  f.W->Click("btnExport");
  EXPECT_EQ(ReadAll(folder / "out.txt").substr(0, 4), "0042");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(qobject_cast<QLineEdit *>(f.W->Control("edtFileName"))->text().toStdString().rfind(folder.Path(), 0), 0u);
  f.W->Click("btnBack0"); // not on page 0: nothing happens to the settings
  EXPECT_FALSE(f.L().Closed);
  EXPECT_EQ(f.Writes, 0);
  // A box ticked just before the close box is what the settings keep.
  auto *sumOverall = qobject_cast<QAbstractButton *>(f.W->Control("cbSumOverall"));
  const bool sumBefore = sumOverall->isChecked();
  sumOverall->setChecked(!sumBefore);
  f.W->close();
  ASSERT_TRUE(f.Stored.has_value());
  EXPECT_EQ(f.Stored->NameFile, folder / "names.txt");
  EXPECT_TRUE(f.Stored->UseNames);
  EXPECT_EQ(f.Stored->SumOverall, !sumBefore);
}

TEST(WizardOutput, ExcelEntryFillsTheTemplateWithTheSheetPasswordSetting) {
  TTempFolder folder;
  MakeTemplate(folder / "district.xls", "secret2");
  TWizardServices extra;
  extra.SheetPassword = [] { return std::string("secret2"); };
  TWizardFixture f("", extra);
  f.Show();
  f.Type("edtTestName", "Math");
  f.Type("edtQty", "4");
  ScoreOneStudent(f);
  f.W->Click("btnNext3");
  qobject_cast<QComboBox *>(f.W->Control("cbExport"))->setCurrentIndex(10);
  f.Prompts.Answer(std::optional<std::string>(folder / "district.xls"));
  f.Prompts.Answer(std::optional<std::string>(folder / "filled.xls"));
  f.W->Click("btnExport");
  EXPECT_EQ(f.Prompts.Messages(), std::vector<std::string>{});
  TWorkbook book = ReadWorkbook(folder / "filled.xls", "secret2");
  EXPECT_EQ((book.Cells[{10, 4, 6}]), "0042-");
  EXPECT_EQ((book.Cells[{10, 13, 6}]), "A");
  EXPECT_EQ(book.Cells.count({10, 10, 6}), 0u); // right answers leave the template's cells
  EXPECT_TRUE(book.Protected);
  EXPECT_TRUE(book.PasswordUnlocks);
}
