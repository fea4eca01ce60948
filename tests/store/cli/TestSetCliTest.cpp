// "tallymere-cli testset ..." and "score --testset" from outside.
#include "CliRun.h"

#include <csignal>

namespace {
using Strings = std::vector<std::string>;

// A set as the program writes it, with one record of the given answers.
Strings SetLines(const std::string &name, const std::string &type = "TEST", const std::string &answers = "AB") {
  Strings lines{"<DATASETS>",
                "  <DSType>" + type + "</DSType>",
                "  <DSName>" + name + "</DSName>",
                "  <PFNo>0</PFNo>",
                "  <DSNumQuest>" + std::to_string(answers.size()) + "</DSNumQuest>",
                "  <DSModifyDate>3/7/2024</DSModifyDate>",
                "  <DSTestName>Unit 1</DSTestName>",
                "  <DSTestID></DSTestID>"};
  for (size_t q = 0; q < answers.size(); ++q)
    for (const std::string &l :
         Strings{"  <DATADETAIL>", "    <DDQuestion>" + std::to_string(q + 1) + "</DDQuestion>",
                 "    <DDValue>" + answers.substr(q, 1) + "</DDValue>", "    <DDRecNo>1</DDRecNo>",
                 "    <DDStdID>1234</DDStdID>", "    <DDPoints>1</DDPoints>", "  </DATADETAIL>"})
      lines.push_back(l);
  lines.push_back("</DATASETS>");
  return lines;
}

Strings Join(std::initializer_list<Strings> parts) {
  Strings all;
  for (const auto &p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class TestSetCli : public TCliDbTest {
protected:
  std::string Sets() {
    return Rows("select DSID || ':' || DSName || ':' || DSModifyDate || ':' || (select count(*) from DataDetail d "
                "where d.DSID = s.DSID) as r from DataSets s order by DSID");
  }
};

TEST_F(TestSetCli, ImportListAndExportByteForByte) {
  const std::string in = Folder.File("in.tsf"), out = Folder.File("out.tsf"), again = Folder.File("again.tsf");
  WriteExchangeFile(in, Join({SetLines("Period 1"), SetLines("Other kind", "OTHER"), SetLines("Period 2")}));
  TCliResult r = Cli({"testset", "import", in});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(Sets(), "1:Period 1:2024-03-07:2|2:Other kind:2024-03-07:2|3:Period 2:2024-03-07:2");
  EXPECT_EQ(Cli({"testset", "list"}).Out, "1\tPeriod 1\t2\n3\tPeriod 2\t2\n");

  WriteExchangeFile(in, SetLines("Period 2"));
  ASSERT_EQ(Cli({"testset", "export", "Period 2", "--out", out}).Status, 0);
  EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(in));
  ASSERT_EQ(Cli({"testset", "import", out}).Status, 0);
  ASSERT_EQ(Cli({"testset", "export", "--number", "4", "--out", again}).Status, 0);
  EXPECT_EQ(ReadFileBytes(again), ReadFileBytes(in));
  EXPECT_NE(Cli({"testset", "export", "--number", "9", "--out", again}).Status, 0);
}

// A name may hold any byte (a database copied from elsewhere): the list shows
// control characters escaped, so a name cannot clear or recolour the
// terminal, and letters in UTF-8 or Latin-1 print as they are.
TEST_F(TestSetCli, TheListShowsControlCharactersInNamesEscaped) {
  const Strings names{"\x1B[2J\x1B[31mRed", "Tab\tand\\back", "Zo\xC3\xAB \xC5\x92uvre \xE9t\xE9",
                      "C1 \x9B"
                      "1m and \xC2\x9B"
                      "1m"};
  WriteExchangeFile(Folder.File("in.tsf"), Join({SetLines("1"), SetLines("2"), SetLines("3"), SetLines("4")}));
  ASSERT_EQ(Cli({"testset", "import", Folder.File("in.tsf")}).Status, 0);
  {
    TDbConnection conn;
    conn.SetPath(Db());
    ASSERT_TRUE(conn.Open(TDbLogin{}));
    for (size_t i = 0; i < names.size(); ++i) {
      TDbQuery q(conn);
      q.SetSql("update DataSets set DSName = :pName where DSID = :pDSID");
      q.ParamText("pName", names[i]);
      q.ParamInteger("pDSID", static_cast<int64_t>(i + 1));
      q.ExecSql();
    }
  }
  EXPECT_EQ(Cli({"testset", "list"}).Out, "1\t\\x1B[2J\\x1B[31mRed\t2\n"
                                          "2\tTab\\x09and\\\\back\t2\n"
                                          "3\tZo\xC3\xAB \xC5\x92uvre \xE9t\xE9\t2\n"
                                          "4\tC1 \\x9B1m and \\xC2\\x9B1m\t2\n");
}

TEST_F(TestSetCli, ABrokenSectionAsksAndStoppingKeepsNothing) {
  Strings file = Join({SetLines("Period 1"), SetLines("Period 2")});
  file.insert(file.begin() + 10, "    <DDColour>red</DDColour>"); // in the first detail record
  for (bool yes : {true, false}) {
    std::filesystem::remove(Db());
    WriteExchangeFile(Folder.File("in.tsf"), file);
    TCliResult r = Cli({"testset", "import", Folder.File("in.tsf"), "--answer", yes ? "yes" : "no"});
    EXPECT_EQ(r.Status, 2);
    const std::string asked =
        "Error encountered while loading file (Detail Data section) with message\r\nThe tag "
        "<DDCOLOUR> names no column of the table DataDetail.\r\nDo you want to continue loading?\n";
    EXPECT_EQ(r.Err, yes ? asked
                         : asked + "Loading was stopped: nothing from the file \"" + Folder.File("in.tsf") +
                               "\" was loaded.\n");
    // Stopping keeps nothing of the file: no set is left with part of its records.
    EXPECT_EQ(Sets(), yes ? "1:Period 1:2024-03-07:1|2:Period 2:2024-03-07:2" : "");
  }
}

// A crafted file's values quoted in a message reach the terminal escaped (a
// C1 control introduces a terminal sequence as ESC [ does).
TEST_F(TestSetCli, ControlCharactersInMessagesAreShownEscaped) {
  Strings file = Join({SetLines("Period 1")});
  file.insert(file.begin() + 10, "    <DDStdID>12\x9B"
                                 "31mX</DDStdID>");
  WriteExchangeFile(Folder.File("in.tsf"), file);
  TCliResult r = Cli({"testset", "import", Folder.File("in.tsf"), "--answer", "no"});
  EXPECT_EQ(r.Err.find('\x9B'), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("\"12\\x9B31mX\""), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("\r\nDo you want to continue loading?\n"), std::string::npos) << r.Err;
}

// The command-line scoring test's sheets: 1001 and 1002 in class.pdf, 1003 and
// 0042 in the folder "more".
TEST_F(TestSetCli, SavedScoresComeBackBeforeFurtherSheets) {
  const std::string sheets = Folder.File("sheets");
  RunProgram(std::string(TALLYMERE_BIN_DIR) + "/make_score_sheets", {sheets}, Folder.Path());
  const Strings score{"--form", "33004", "--questions", "10", "--master", sheets + "/master.tif"};
  Strings save{"testset", "save", "Period 1"};
  save.insert(save.end(), score.begin(), score.end());
  save.push_back(sheets + "/class.pdf");
  TCliResult saved = Cli(save);
  ASSERT_EQ(saved.Status, 0) << saved.Err;
  EXPECT_EQ(saved.Out, "saved 2 records as test set 1\tPeriod 1\n");
  EXPECT_EQ(Cli({"testset", "list"}).Out, "1\tPeriod 1\t10\n");
  EXPECT_EQ(Rows("select count(*) as r from DataDetail"), "20");

  Strings more{"score"};
  more.insert(more.end(), score.begin(), score.end());
  for (const std::string &a : {std::string("--testset"), std::string("Period 1"), sheets + "/more"}) more.push_back(a);
  TCliResult r = Cli(more);
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "0042\t9\t10\t90\n1001\t10\t10\t100\n1002\t5\t10\t50\n1003\t7\t10\t70\n");
  // A set of another question count loads after its warning, the first answers of each record kept.
  Strings eight = more;
  eight[4] = "8";
  TCliResult fewer = Cli(eight);
  EXPECT_EQ(fewer.Status, 0) << fewer.Err;
  EXPECT_NE(fewer.Err.find("Current data has 8 questions"), std::string::npos) << fewer.Err;
  EXPECT_EQ(fewer.Out, "0042\t7\t8\t87.5\n1001\t8\t8\t100\n1002\t5\t8\t62.5\n1003\t7\t8\t87.5\n");
  // Saving again under that name replaces the set.
  save.back() = sheets + "/more";
  ASSERT_EQ(Cli(save).Status, 0);
  EXPECT_EQ(Rows("select DSID || ':' || count(*) as r from DataDetail group by DSID"), "1:20");
  TCliResult missing = Cli(
      {"score", "--form", "33004", "--questions", "10", "--master", sheets + "/master.tif", "--testset", "Nothing"});
  EXPECT_NE(missing.Status, 0);
  EXPECT_EQ(missing.Out, "");
  // IDs longer than the form's 4 ID digits would all print cut short: refused, naming them.
  Strings wide = SetLines("Wide");
  wide[12] = "    <DDStdID>100001</DDStdID>";
  WriteExchangeFile(Folder.File("wide.tsf"), wide);
  ASSERT_EQ(Cli({"testset", "import", Folder.File("wide.tsf")}).Status, 0);
  TCliResult cut =
      Cli({"score", "--form", "33004", "--questions", "10", "--master", sheets + "/master.tif", "--testset", "Wide"});
  EXPECT_NE(cut.Status, 0);
  EXPECT_EQ(cut.Out, "");
  EXPECT_NE(cut.Err.find("The test set \"Wide\" holds student IDs that do not fit the form's 4 ID digits: 100001."),
            std::string::npos)
      << cut.Err;
}

// A file-size limit set by the shell ("ulimit -f") is a full disk to the
// program: a message and an error status, never a silent death, and the
// database as it was.
TEST_F(TestSetCli, AFileSizeLimitIsReportedAndTheDatabaseKept) {
  const std::string sheets = Folder.File("sheets");
  RunProgram(std::string(TALLYMERE_BIN_DIR) + "/make_score_sheets", {sheets}, Folder.Path());
  const Strings score{"--form", "33004", "--questions", "10", "--master", sheets + "/master.tif", sheets + "/more"};
  Strings first{"testset", "save", "Period 1"};
  first.insert(first.end(), score.begin(), score.end());
  ASSERT_EQ(Cli(first).Status, 0);
  const std::string before = Rows("select DSID || ':' || DDStdID || ':' || DDValue as r from DataDetail");

  // The limit's signal must reach the program with its default action, as
  // it does from a shell.
  std::signal(SIGXFSZ, SIG_DFL);
  Strings limited{"--fsize=4096", std::string(TALLYMERE_BIN_DIR) + "/tallymere-cli", "testset", "save", "Period 2"};
  limited.insert(limited.end(), score.begin(), score.end());
  limited.insert(limited.end(), {"--db", Db()});
  TCliResult r = RunProgram("/usr/bin/prlimit", limited, Folder.Path());
  EXPECT_GT(r.Status, 0) << "ended by a signal, or no error";
  EXPECT_EQ(r.Err.rfind("tallymere-cli testset: ", 0), 0u) << r.Err;
  EXPECT_EQ(Cli({"testset", "list"}).Out, "1\tPeriod 1\t10\n");
  EXPECT_EQ(Rows("select DSID || ':' || DDStdID || ':' || DDValue as r from DataDetail"), before);
  EXPECT_EQ(Rows("select integrity_check as r from pragma_integrity_check"), "ok");
}
} // namespace

// A teacher's overrides: applied before the sheets are taken in, saved with
// the set and listed by the audit; a line the run cannot use stops everything.
TEST_F(TestSetCli, OverridesScoreAsReviewedAndTheAuditListsThem) {
  const std::string sheets = Folder.File("sheets");
  RunProgram(std::string(TALLYMERE_BIN_DIR) + "/make_score_sheets", {sheets}, Folder.Path());
  const std::string ov = Folder.File("ov.tsv");
  auto write = [&](const std::string &lines) {
    std::ofstream(ov, std::ios::binary) << "File\tPage\tWhat\tValue\r\n" << lines;
  };
  // 1002 (page 2) gets question 6 right; 1003 is really 1004, with question 8 blank.
  write(sheets + "/class.pdf\t2\t6\tF\r\n" + sheets + "/more/b.TIF\t1\tID\t1004\r\n" + sheets +
        "/more/b.TIF\t1\t8\t-\r\n");
  Strings save{"testset",
               "save",
               "Period 1",
               "--form",
               "33004",
               "--questions",
               "10",
               "--master",
               sheets + "/master.tif",
               "--overrides",
               ov,
               sheets + "/class.pdf",
               sheets + "/more/b.TIF"};
  TCliResult saved = Cli(save);
  ASSERT_EQ(saved.Status, 0) << saved.Err;
  TCliResult audit = Cli({"testset", "audit", "Period 1"});
  ASSERT_EQ(audit.Status, 0) << audit.Err;
  std::istringstream lines(audit.Out);
  std::string line;
  std::vector<std::string> kept;
  while (std::getline(lines, line)) {
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string v; std::getline(fields, v, '\t');) f.push_back(v);
    ASSERT_EQ(f.size(), 10u) << line;
    kept.push_back(f[0] + " " + f[2] + " " + f[3] + " " + f[4] + ">" + f[5] + " " + f[8] + " " + f[9]);
  }
  EXPECT_EQ(kept, (Strings{"TestSet ID What Read>Set File Page", "Period 1 1002 6 A>F " + sheets + "/class.pdf 2",
                           "Period 1 1004 ID 1003>1004 " + sheets + "/more/b.TIF 1",
                           "Period 1 1004 8 A>- " + sheets + "/more/b.TIF 1"}));

  TCliResult scores = Cli(
      {"score", "--form", "33004", "--questions", "10", "--master", sheets + "/master.tif", "--testset", "Period 1"});
  EXPECT_EQ(scores.Out, "1001\t10\t10\t100\n1002\t6\t10\t60\n1004\t7\t10\t70\n");

  // A page the file does not have: refused by name, nothing printed or saved.
  write(sheets + "/class.pdf\t3\t6\tF\r\n");
  save[2] = "Period 2";
  TCliResult refused = Cli(save);
  EXPECT_EQ(refused.Status, 64);
  EXPECT_EQ(refused.Out, "");
  EXPECT_NE(refused.Err.find("page 3, question 6 was not read in this run"), std::string::npos) << refused.Err;
  EXPECT_EQ(Cli({"testset", "list"}).Out, "1\tPeriod 1\t10\n");
}
