// The spreadsheet export on workbooks made and read back with LibreOffice.
#include "EUserError.h"
#include "OV_XLS_Export.h"
#include "OutputFixture.h"
#include "ProgramFolder.h"
#include "Workbook.h"
#include "uExportRecords.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace {
void ExpectMessage(const std::function<void()> &run, const std::string &message) {
  try {
    run();
    ADD_FAILURE() << "no error, expected: " << message;
  } catch (const EUserError &e) {
    EXPECT_EQ(std::string(e.what()), message);
  }
}
} // namespace

TEST(CtapivWorkbook, FillsTheTenthSheetAndLeavesEverythingElse) {
  TTempDir dir;
  const std::string templ = dir.File("CTAPIV template.xls"), out = dir.File("filled.xls");
  MakeTemplate(templ, "bandoly");
  const TWorkbook before = ReadWorkbook(templ, "bandoly");
  ASSERT_EQ(before.Sheets, 10);
  ASSERT_TRUE(before.Protected);

  TExportSession f;
  TExportSession::BuildClass(f);
  f.AddName("98765", "Zo\xeb Day"); // a name in the Windows code page
  WriteCtapivExcelExport(f.S, out, templ, "bandoly");

  // Students in ID order from column F: 123 answered all correctly (F11 keeps
  // the template's text), 4567 has two wrong (G13 replaces the template's),
  // 98765 an unread answer written as a blank, 1234567 cut to five digits.
  TWorkbook expected = before;
  const std::map<std::pair<int, int>, std::string> written = {{{4, 6}, "00123-Ann Archer"},
                                                              {{4, 7}, "04567-Bo \"Bee\" Brown"},
                                                              {{10, 7}, "B"},
                                                              {{13, 7}, "A"},
                                                              {{4, 8}, "98765-Zo\u00eb Day"},
                                                              {{11, 8}, "C"},
                                                              {{12, 8}, "-"},
                                                              {{13, 8}, "?"},
                                                              {{14, 8}, " "},
                                                              {{4, 9}, "12345-Cy, Carter"},
                                                              {{14, 9}, "-"}};
  for (const auto &[cell, text] : written) expected.Cells[{10, cell.first, cell.second}] = text;

  const TWorkbook after = ReadWorkbook(out, "bandoly");
  EXPECT_EQ(after.Sheets, 10);
  EXPECT_EQ(after.Cells, expected.Cells);
  EXPECT_TRUE(after.Protected);
  EXPECT_TRUE(after.PasswordUnlocks);
  EXPECT_FALSE(after.WrongUnlocks);
  EXPECT_FALSE(fs::exists(dir.File(".~lock.filled.xls#")));
}

TEST(CtapivWorkbook, OpenCopiesTheTemplateByteForByte) {
  TTempDir dir;
  fs::create_directories(dir.Path / "out");
  WriteBytes(dir.Path / "T.xls", std::string("\xd0\xcf\x11\xe0 not really a workbook\0\r\n", 28));
  WriteBytes(dir.Path / "old.xls", std::string(1000, 'x'));
  WriteBytes(dir.Path / kDefaultTemplateName, "the program's own template");
  SetProgramFolder(dir.Path.string());
  struct TCase {
    std::string Template, Destination, Written, Source;
  } cases[] = {
      {dir.File("T.xls"), dir.File("old.xls"), dir.File("old.xls"), "T.xls"}, // overwritten, not appended to
      {dir.File("T.xls"), dir.File("out"), dir.File("out/T.xls"), "T.xls"},   // a folder gets the template's name
      {"   ", dir.File("d.xls"), dir.File("d.xls"), kDefaultTemplateName},    // no template given
      {dir.File("T.xls"), dir.File("T.xls"), dir.File("T.xls"), "T.xls"},     // onto itself: still whole
  };
  for (const TCase &c : cases) {
    TCTAPIV_Export workbook;
    workbook.Open(c.Template, c.Destination);
    EXPECT_EQ(workbook.Destination(), c.Written);
    EXPECT_EQ(ReadBytes(c.Written), ReadBytes(dir.Path / c.Source)) << c.Destination;
  }
  SetProgramFolder("");
}

TEST(CtapivWorkbook, FailuresSayWhatWentWrongAndNeverSucceed) {
  TTempDir dir;
  const std::string templ = dir.File("T.xls"), nine = dir.File("nine.xls"), other = dir.File("other.xls");
  MakeTemplate(templ, "bandoly");
  MakeTemplate(nine, "bandoly", 9);
  MakeTemplate(other, "secret1");

  ExpectMessage([&] { TCTAPIV_Export().Open(dir.File("missing.xls"), dir.File("a.xls")); },
                "Cannot open file " + dir.File("missing.xls"));
  EXPECT_FALSE(fs::exists(dir.File("a.xls")));
  ExpectMessage([&] { TCTAPIV_Export().Open(templ, dir.File("no/such/folder.xls")); },
                "Cannot create file " + dir.File("no/such/folder.xls"));

  auto fill = [&](const std::string &source, const std::string &password) {
    TCTAPIV_Export workbook(password);
    workbook.Open(source, dir.File("out.xls"));
    workbook.AddStudent("00001", "", 1, {"A"}, {"B"});
    workbook.Finish();
  };
  ExpectMessage([&] { fill(nine, "bandoly"); }, "The workbook has 9 sheets; the students' answers go on sheet 10.");
  EXPECT_EQ(ReadBytes(dir.File("out.xls")), ReadBytes(nine)); // stays as copied
  ExpectMessage([&] { fill(other, "bandoly"); }, "The sheet password does not unlock sheet 10 of the workbook.");
  // More students than the Excel 97 format has columns: refused whole rather
  // than saved without the students beyond column IV.
  ExpectMessage(
      [&] {
        TCTAPIV_Export workbook;
        workbook.Open(templ, dir.File("out.xls"));
        for (int k = 1; k <= 252; ++k) workbook.AddStudent(std::to_string(k), "", 1, {"A"}, {"A"});
        workbook.Finish();
      },
      "Sheet 10 of the workbook has room for 251 students, in columns F to IV; this export has 252. Nothing was "
      "filled in: export the students in smaller groups.");
  EXPECT_EQ(ReadBytes(dir.File("out.xls")), ReadBytes(templ));

  const std::string path = getenv("PATH");
  setenv("PATH", dir.Path.c_str(), 1);
  ExpectMessage([&] { fill(templ, "bandoly"); }, "LibreOffice Calc is needed to fill the workbook, but it is not "
                                                 "installed (the program \"soffice\" was not found).");
  setenv("PATH", path.c_str(), 1);
}
