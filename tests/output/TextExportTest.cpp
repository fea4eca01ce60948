// Every text export of the class session compared byte for byte with the
// files worked out by hand, plus the cuts, quotes and groups that break
// importers when they go wrong.
#include "EUserError.h"
#include "FileSizeLimit.h"
#include "OutputFixture.h"
#include "uExportFormats.h"
#include "uTextExports.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
// Index picks the format, and Quotes and Zeros are the export options. Decimals is the display
// setting, and Fixture is the expected file, whose extension the output copies.
struct TFormatCase {
  int Index;
  bool Quotes, Zeros;
  int Decimals;
  std::string Fixture;
};

class TextExportFormats : public ::testing::TestWithParam<TFormatCase> {};

TEST_P(TextExportFormats, WritesTheExpectedBytes) {
  const TFormatCase &c = GetParam();
  TExportSession f;
  // BuildClass fills the class session that every fixture was worked out from.
  TExportSession::BuildClass(f);
  // Decimals are set before writing, because scores are printed with the display precision.
  f.S.SetDisplayDecimals(c.Decimals);
  TTempDir dir;
  std::string path = dir.File("out" + fs::path(c.Fixture).extension().string());
  WriteTextExport(f.S, c.Index, path, {c.Quotes, c.Zeros});
  // The comparison is on bytes, so line endings and padding count too.
  EXPECT_EQ(ReadBytes(path), ReadBytes(FixturePath(c.Fixture)));
}

// Quotes are set against the format's rule where the format ignores them.
INSTANTIATE_TEST_SUITE_P(Fixtures, TextExportFormats,
                         ::testing::Values(TFormatCase{exGeneric, true, true, 1, "generic.txt"},
                                           TFormatCase{exGradeSpeed, true, true, 1, "generic.txt"},
                                           TFormatCase{exGradeQuick, true, false, 1, "gradequick.txt"},
                                           TFormatCase{exDetailed, false, true, 1, "detailed.txt"},
                                           TFormatCase{exUtSis, true, true, 1, "utsis.txt"},
                                           TFormatCase{exSummaryGroups, true, true, 2, "summary-groups-2dec.txt"},
                                           TFormatCase{exPoint, true, true, 1, "point.txt"},
                                           TFormatCase{exIndividualTest, false, true, 1, "individual.csv"},
                                           TFormatCase{exCtapivText, true, true, 1, "ctapiv.txt"}));

TEST(TextExport, SummaryWritesOneFilePerGroupBesideTheChosenOne) {
  TExportSession f;
  TExportSession::BuildClass(f);
  TTempDir dir;
  // The chosen name is written along with one file per group beside it, named with an _Grp-N
  // suffix.
  WriteTextExport(f.S, exSummary, dir.File("summary.txt"), {true, true});
  for (const char *name : {"summary.txt", "summary_Grp-2.txt", "summary_Grp-3.txt"})
    EXPECT_EQ(ReadBytes(dir.Path / name), ReadBytes(FixturePath(name))) << name;
  // Exactly three entries remain, so no temporary or extra file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path), fs::directory_iterator()), 3);
}

TEST(TextExport, SummaryWithOnlyTheOverallGroupWritesOneFile) {
  TExportSession f;
  // One key with five answers, and a student who answers every one correctly, gives no group
  // beyond the overall one.
  f.SetKey("Q", {"A", "B", "C", "D", "E"});
  f.AddStudent(7, {"A", "B", "C", "D", "E"});
  TTempDir dir;
  WriteTextExport(f.S, exSummary, dir.File("s.txt"), {});
  // The line holds the ID, an empty name field, 5 correct and 100%, separated by tabs and ended
  // with CRLF.
  EXPECT_EQ(ReadBytes(dir.Path / "s.txt"), "00007\t\t5\t100%\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path), fs::directory_iterator()), 1);
}

TEST(TextExport, NoStudentsGiveAnEmptyFileInEveryFormat) {
  TExportSession f;
  TTempDir dir;
  // The loop assumes the format indices from exGeneric to exCtapivText run without gaps.
  for (int index = exGeneric; index <= exCtapivText; ++index) {
    std::string path = dir.File("e" + std::to_string(index) + ".txt");
    // The earlier content must be replaced, not kept or appended to.
    WriteBytes(path, "old content");
    WriteTextExport(f.S, index, path, {true, true});
    EXPECT_TRUE(fs::exists(path)) << index;
    EXPECT_EQ(ReadBytes(path), "") << index;
  }
}

TEST(TextExport, AFullDiskKeepsTheEarlierFileInEveryFormat) {
  TExportSession f;
  TExportSession::BuildClass(f);
  TTempDir dir;
  for (int index = exGeneric; index <= exCtapivText; ++index) {
    const std::string path = dir.File("e" + std::to_string(index) + ".txt");
    WriteBytes(path, "the earlier export");
    try {
      // With the size limit of 8 in force, the write runs out of room. The limit ends with this
      // block, before the file is read back.
      TFileSizeLimit limit(8);
      WriteTextExport(f.S, index, path, {true, true});
      ADD_FAILURE() << "no error for format " << index;
    } catch (const EUserError &e) {
      // Only the start of the message is fixed, with the path and the ENOSPC text, so more may
      // follow it.
      EXPECT_NE(std::string(e.what()).find("Cannot write the file \"" + path + "\": " + std::strerror(ENOSPC)),
                std::string::npos)
          << e.what();
    }
    // A failed write must leave the earlier export byte for byte as it was.
    EXPECT_EQ(ReadBytes(path), "the earlier export") << index;
  }
  // Nothing else is left behind: no temporary files, no half group files.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path), fs::directory_iterator()), exCtapivText - exGeneric + 1);
}

// Lines of single-student sessions where widths and cuts matter.
struct TLineCase {
  // Name labels the case, and Form is the form number given to the session. Line is the expected
  // output line without its CRLF.
  const char *Name;
  std::string Form;
  int64_t Id;
  int Index;
  bool Quotes, Zeros;
  std::string Line;
};

TEST(TextExport, CutsAndPaddingOfIdsAndScores) {
  // UT SIS lines are fixed-width, and these 36 spaces fill the space between the ID field and the
  // score.
  const std::string b36(36, ' ');
  // GradeQuick example: 123456789012 keeps its first 9 digits, 123456789, and the score 5 follows
  // directly, giving 1234567895.
  const TLineCase cases[] = {
      {"UT SIS, quoted 9-digit ID loses its closing quote", "30009", 123456789, exUtSis, true, true,
       "\"123456789" + b36 + "\"5\"  "},
      {"UT SIS, short ID padded", "30009", 42, exUtSis, false, false, "42        " + b36 + "5    "},
      {"GradeQuick keeps 9 of a 12-character ID", "32405", 123456789012, exGradeQuick, false, false, "1234567895"},
      {"leading zeros pad to the ID digits", "32405", 123, exGeneric, false, true, "00123\t5"},
      {"leading zeros cut to the ID digits", "32405", 1234567, exGeneric, false, true, "12345\t5"},
      {"without leading zeros the digits stay as they are", "32405", 123, exGeneric, false, false, "123\t5"},
  };
  for (const auto &c : cases) {
    // The session has five ID digits and the case's form number.
    TExportSession f(5, c.Form);
    f.SetKey("Q", {"A", "B", "C", "D", "E"});
    f.AddStudent(c.Id, {"A", "B", "C", "D", "E"});
    TTempDir dir;
    WriteTextExport(f.S, c.Index, dir.File("x.txt"), {c.Quotes, c.Zeros});
    EXPECT_EQ(ReadBytes(dir.Path / "x.txt"), c.Line + "\r\n") << c.Name;
  }
}

TEST(TextExport, LeavesTheRecordInViewAndItsErrorListAlone) {
  TExportSession f;
  TExportSession::BuildClass(f);
  // The view is put on student 98765 so the test can check that the export returns it there.
  ASSERT_TRUE(f.S.LocateStudent(98765));
  int errors = f.S.kbmError.RecordCount();
  std::string label = f.S.ScoreLabel;
  int rescored = 0;
  // The handler counts score-label changes, so any rescoring during the export would show up here.
  f.S.Events.ScoreLabelChanged = [&](const std::string &) { ++rescored; };
  TTempDir dir;
  WriteTextExport(f.S, exSummaryGroups, dir.File("x.txt"), {});
  EXPECT_EQ(f.S.kbmData.AsInteger("IDNo"), 98765);
  EXPECT_EQ(f.S.kbmError.RecordCount(), errors);
  EXPECT_EQ(f.S.ScoreLabel, label);
  EXPECT_EQ(rescored, 0);
  // The export must not leave rescoring suspended.
  EXPECT_FALSE(f.S.RescoringSuspended);
}

TEST(TextExport, AFileThatCannotBeCreatedEndsTheExportWithAMessage) {
  TExportSession f;
  TExportSession::BuildClass(f);
  TTempDir dir;
  // The folder does not exist, so the file cannot be created.
  std::string path = dir.File("no-such-folder/out.txt");
  try {
    WriteTextExport(f.S, exGeneric, path, {});
    FAIL() << "no error";
  } catch (const EUserError &e) {
    // The message must name the path that failed.
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  // Rescoring is resumed even when the export fails.
  EXPECT_FALSE(f.S.RescoringSuspended);
}

TEST(TextExport, AWriteFailureIsNeverReportedAsSuccess) {
  // /dev/full accepts opens, but every write fails with ENOSPC.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TExportSession f;
  TExportSession::BuildClass(f);
  EXPECT_THROW(WriteTextExport(f.S, exDetailed, "/dev/full", {}), EUserError);
}
} // namespace

// The gradebook files of the class: a heading, commas, quotes only where a
// name or the test name holds a comma or a quote, and a Latin-1 name from an
// older names file arriving as UTF-8.
TEST(GradebookExport, WritesTheExpectedBytes) {
  for (auto [index, fixture] :
       {std::pair{exGradebookCsv, "gradebook.csv"}, {exMoodle, "moodle.csv"}, {exCanvas, "canvas.csv"}}) {
    SCOPED_TRACE(fixture);
    TExportSession f;
    TExportSession::BuildClass(f);
    // The test name has spaces at both ends and holds a comma, so trimming and quoting show in the
    // fixtures.
    f.S.TestName = "  Unit 3, Fractions ";
    TTempDir dir;
    WriteTextExport(f.S, index, dir.File("out.csv"), {true, true});
    EXPECT_EQ(ReadBytes(dir.File("out.csv")), ReadBytes(FixturePath(fixture)));
  }
}

TEST(GradebookExport, NamesBecomeUtf8AndAnUnnamedTestStillNamesItsColumn) {
  TExportSession f;
  TExportSession::BuildClass(f);
  // The name's bytes are single-byte Latin-1, and the expected line holds them converted to UTF-8.
  f.AddName("98765", "Zo\xeb M\xfcller");
  // With two decimals the scores print as 6.50, 4.50, 0.25 and 5.50.
  f.S.SetDisplayDecimals(2);
  TTempDir dir;
  // Quotes are off, yet fields with a quote or comma are still quoted and inner quotes are
  // doubled. Zeros are off, so IDs print as 123 and 4567. With no test name, the grade column is
  // headed Score.
  WriteTextExport(f.S, exMoodle, dir.File("m.csv"), {false, false});
  EXPECT_EQ(ReadBytes(dir.File("m.csv")), "ID number,Full name,Score\r\n"
                                          "123,Ann Archer,6.50\r\n"
                                          "4567,\"Bo \"\"Bee\"\" Brown\",4.50\r\n"
                                          "98765,Zo\xc3\xab M\xc3\xbcller,0.25\r\n"
                                          "1234567,\"Cy, Carter\",5.50\r\n");
}
