// "tallymere-cli profile ..." and "score --profile" from outside: database
// files made and checked here, .pff files written and read back.
#include "CliRun.h"

#include <sys/stat.h>

namespace {
using Strings = std::vector<std::string>;

// A profile as the program writes it: every column in table order.
Strings ProfileLines(const std::string &name, const std::string &relQuest = "4") {
  // Thirty-one lines, indexed from 0: the PFTestID line is at index 3, PVPenalty at 28, and the
  // first 27 lines end just after PVQuestion, inside the POINTS record.
  return {"<PROFILES>",
          "  <PFName>" + name + "</PFName>",
          "  <PFTestName>Fractions</PFTestName>",
          "  <PFTestID>F-7</PFTestID>",
          "  <PFFormNo>33004</PFFormNo>",
          "  <PFRelQuest>" + relQuest + "</PFRelQuest>",
          "  <PFSounds>True</PFSounds>",
          "  <PFDefExpFmt>-1</PFDefExpFmt>",
          "  <PFLastSaveDir></PFLastSaveDir>",
          "  <PFUseQuotes>False</PFUseQuotes>",
          "  <PFUseStdNames>False</PFUseStdNames>",
          "  <PFNamesFile></PFNamesFile>",
          "  <PFUseLeadingZeros>True</PFUseLeadingZeros>",
          "  <PFPrintScan>False</PFPrintScan>",
          "  <PFPrintScanTo></PFPrintScanTo>",
          "  <OddLbls>ABCDEF</OddLbls>",
          "  <EvenLbls>ABCDEF</EvenLbls>",
          "  <GROUPS>",
          "    <PGGroupNo>1</PGGroupNo>",
          "    <PGDesc>Overall Group</PGDesc>",
          "  </GROUPS>",
          "  <MASTER>",
          "    <PMQuestion>1</PMQuestion>",
          "    <PMValue>A</PMValue>",
          "  </MASTER>",
          "  <POINTS>",
          "    <PVQuestion>1</PVQuestion>",
          "    <PVValue>2.5</PVValue>",
          "    <PVPenalty>0.125</PVPenalty>",
          "  </POINTS>",
          "</PROFILES>"};
}

// Concatenates the files' lines in order, so one file can hold several profiles.
Strings Join(std::initializer_list<Strings> parts) {
  Strings all;
  for (const auto &p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Inserts the line before the element at index at; an index equal to the size appends.
Strings WithLine(Strings lines, size_t at, const std::string &line) {
  lines.insert(lines.begin() + static_cast<long>(at), line);
  return lines;
}

// Keeps only the first n lines; a larger n would pad with empty lines.
Strings FirstLines(Strings lines, size_t n) {
  lines.resize(n);
  return lines;
}

// The full text of one continue question as the program prints it to its error output: CR LF
// inside the message, a plain LF at the end.
std::string Box(const std::string &section, const std::string &failure) {
  return "Error encountered while loading file (" + section + " section) with message\r\n" + failure +
         "\r\nDo you want to continue loading?\n";
}

class ProfileCli : public TCliDbTest {
protected:
  // One "PFNo:PFName:master rows:points rows" entry per profile, such as "1:Odd points:1:0" when
  // the Points record was refused.
  std::string Profiles() {
    return Rows("select PFNo || ':' || PFName || ':' || (select count(*) from Master where PMProfile = PFNo) || ':' "
                "|| (select count(*) from Points where PVProfile = PFNo) as r from Profiles order by PFNo");
  }
};

TEST_F(ProfileCli, ListCreatesAMissingDatabaseWithEveryTable) {
  // The database file does not exist yet; listing creates it with all eight tables and prints
  // nothing.
  TCliResult r = Cli({"profile", "list"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(Rows("select name as r from sqlite_master where type = 'table' order by name"),
            "Corrections|DataDetail|DataSets|GroupQ|Groups|Master|Points|Profiles");
}

TEST_F(ProfileCli, ImportAnswersEveryContinueQuestionAsTold) {
  const Strings badHead = WithLine(ProfileLines("Broken"), 3, "  <PFColour>red</PFColour>");
  const Strings badPoints = WithLine(ProfileLines("Odd points"), 28, "    <PVColour>1</PVColour>");
  struct TCase {
    const char *What;
    Strings File;
    std::string Yes, No; // profiles after loading with each answer (no: none, the file is not loaded)
    std::string Err;     // the boxes, as their whole text
  } cases[] = {
      {"a clean file of two profiles", Join({ProfileLines("Algebra"), ProfileLines("Geometry")}),
       "1:Algebra:1:1|2:Geometry:1:1", "1:Algebra:1:1|2:Geometry:1:1", ""},
      {"a head that fails skips its records", Join({ProfileLines("Algebra"), badHead, ProfileLines("Geometry")}),
       "1:Algebra:1:1|2:Geometry:1:1", "",
       Box("Profiles", "The tag <PFCOLOUR> names no column of the table Profiles.")},
      {"a failed record keeps the rest of its profile", Join({badPoints, ProfileLines("Geometry")}),
       "1:Odd points:1:0|2:Geometry:1:1", "", Box("Points", "The tag <PVCOLOUR> names no column of the table Points.")},
      {"a file cut inside a record", FirstLines(ProfileLines("Cut"), 27), "1:Cut:1:0", "",
       Box("Points", "The file ends inside the section.")},
  };
  for (const auto &c : cases) {
    for (bool yes : {true, false}) {
      // Removing the file before each run makes every run start from an empty database, so
      // profiles are numbered from 1.
      std::filesystem::remove(Db());
      WriteExchangeFile(Folder.File("in.pff"), c.File);
      TCliResult r = Cli({"profile", "import", Folder.File("in.pff"), "--answer", yes ? "yes" : "no"});
      EXPECT_EQ(Profiles(), yes ? c.Yes : c.No) << c.What << (yes ? " (yes)" : " (no)");
      // The stop notice follows only when a box was shown and answered no; nothing from the file
      // is then kept.
      const std::string stopped = c.Err.empty() || yes ? ""
                                                       : "Loading was stopped: nothing from the file \"" +
                                                             Folder.File("in.pff") + "\" was loaded.\n";
      EXPECT_EQ(r.Err, c.Err + stopped) << c.What;
      // Any box, whether answered yes or no, gives exit status 2.
      EXPECT_EQ(r.Status, c.Err.empty() ? 0 : 2) << c.What;
    }
  }
  // The loop ended on the cut file with the answer no, so this import is the first to keep it:
  // status 2 again, and Cut becomes profile 1.
  EXPECT_EQ(Cli({"profile", "import", Folder.File("in.pff"), "--answer", "yes"}).Status, 2);
  EXPECT_EQ(Cli({"profile", "list"}).Out, "1\tCut\n");
}

TEST_F(ProfileCli, ExportWritesTheFileItReadsByteForByte) {
  const std::string in = Folder.File("in.pff"), byName = Folder.File("by-name.pff"),
                    byNumber = Folder.File("again.pff");
  WriteExchangeFile(in, Join({ProfileLines("Geometry"), ProfileLines("Algebra & more")}));
  ASSERT_EQ(Cli({"profile", "import", in}).Status, 0);
  // The list is ordered by name, not number, and shows number, tab, name.
  EXPECT_EQ(Cli({"profile", "list"}).Out, "2\tAlgebra & more\n1\tGeometry\n");

  WriteExchangeFile(in, ProfileLines("Algebra & more"));
  // A single exported profile matches the file of that profile alone, so the export writes neither
  // its number nor the other profiles.
  TCliResult r = Cli({"profile", "export", "Algebra & more", "--out", byName});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(ReadFileBytes(byName), ReadFileBytes(in));
  // Export, import, export: the same bytes under the new number.
  ASSERT_EQ(Cli({"profile", "import", byName}).Status, 0);
  // The re-import got number 3, the next after 1 and 2; exporting by that number gives the same
  // bytes again.
  ASSERT_EQ(Cli({"profile", "export", "--number", "3", "--out", byNumber}).Status, 0);
  EXPECT_EQ(ReadFileBytes(byNumber), ReadFileBytes(in));

  // The lower-case name fails, so names are matched by case; number 9 was never given out.
  for (Strings args : {Strings{"profile", "export", "algebra & more", "--out", byName},
                       Strings{"profile", "export", "--number", "9", "--out", byName}}) {
    TCliResult missing = Cli(args);
    EXPECT_NE(missing.Status, 0);
    EXPECT_NE(missing.Err.find("no profile"), std::string::npos) << missing.Err;
  }
}

TEST_F(ProfileCli, ExportNeverReplacesAFifoOrALink) {
  namespace fs = std::filesystem;
  const std::string in = Folder.File("in.pff"), fifo = Folder.File("fifo.pff"), link = Folder.File("link.pff");
  WriteExchangeFile(in, ProfileLines("Geometry"));
  ASSERT_EQ(Cli({"profile", "import", in}).Status, 0);
  ::mkfifo(fifo.c_str(), 0666);
  fs::create_symlink(in, link);
  // Each refusal must name its reason, and both the fifo and the link must still exist afterwards.
  for (const auto &[target, reason] :
       {std::pair{fifo, "it is not an ordinary file"}, {link, "it is a symbolic link"}}) {
    TCliResult r = Cli({"profile", "export", "Geometry", "--out", target});
    EXPECT_NE(r.Status, 0);
    EXPECT_NE(r.Err.find(reason), std::string::npos) << r.Err;
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_symlink(link));
}
} // namespace

namespace {
// The command-line scoring test's sheets: a key A B C D E F A B C D, 1001 all
// right, 1002 right on 1-5 only, 1003 wrong on 8-10, 0042 blank on 3.
class ScoreProfileCli : public ProfileCli {
protected:
  void SetUp() override {
    Sheets = Folder.File("sheets");
    // Writes the scanned sheets into the folder; listing then creates the database the profiles
    // are inserted into.
    RunProgram(std::string(TALLYMERE_BIN_DIR) + "/make_score_sheets", {Sheets}, Folder.Path());
    ASSERT_EQ(Cli({"profile", "list"}).Status, 0);
  }
  // A profile of n questions with the sheets' key (when key) and the given points and penalty.
  void AddProfile(int no, const std::string &name, int n, bool key, const std::vector<std::string> &points,
                  const std::string &penalty) {
    TDbConnection c;
    c.SetPath(Db());
    c.Open(TDbLogin{});
    auto exec = [&](const std::string &sql) {
      TDbQuery q(c);
      q.SetSql(sql);
      q.ExecSql();
    };
    std::string p = std::to_string(no);
    exec("insert into Profiles (PFNo, PFName, PFFormNo, PFRelQuest, PFUseLeadingZeros, OddLbls, EvenLbls) values (" +
         p + ", '" + name + "', '33004', " + std::to_string(n) + ", 1, 'ABCDEF', 'ABCDEF')");
    for (int q = 1; q <= n; ++q) {
      std::string qs = std::to_string(q);
      // The key letter repeats every ten questions, so question 11 of a 40-question profile is
      // keyed A again.
      if (key) exec("insert into Master values (" + p + ", " + qs + ", '" + "ABCDEFABCD"[(q - 1) % 10] + "')");
      // The points list repeats the same way: with {"1"} every question is worth 1. The same
      // penalty applies to every question.
      exec("insert into Points values (" + p + ", " + qs + ", " + points[(q - 1) % points.size()] + ", " + penalty +
           ")");
    }
  }
  TCliResult Score(Strings options) {
    options.insert(options.begin(), "score");
    // Each run scores the class PDF and the "more" folder.
    options.push_back(Sheets + "/class.pdf");
    options.push_back(Sheets + "/more");
    return Cli(options);
  }
  std::string Sheets;
};

TEST_F(ScoreProfileCli, AProfilesKeyPointsAndPenaltiesScoreLikeAMaster) {
  AddProfile(1, "Same", 10, true, {"2"}, "0");
  AddProfile(2, "Weighted", 10, true, {"2", "2", "2", "2", "2", "1", "1", "1", "1", "1"}, "0.5");
  TCliResult master =
      Score({"--form", "33004", "--questions", "10", "--points", "2", "--master", Sheets + "/master.tif"});
  ASSERT_EQ(master.Status, 0) << master.Err;
  // Ten questions at 2 points give 20: 1002 gets 10 (50), 1003 gets 7 right for 14 (70), 0042 gets
  // 9 for 18 (90). Lines are ordered by ID.
  EXPECT_EQ(master.Out, "0042\t18\t20\t90\n1001\t20\t20\t100\n1002\t10\t20\t50\n1003\t14\t20\t70\n");
  TCliResult same = Score({"--profile", "Same"});
  EXPECT_EQ(same.Status, 0) << same.Err;
  EXPECT_EQ(same.Out, master.Out);
  // Wrong answers cost the penalty, a blank does not.
  TCliResult weighted = Score({"--questions", "10", "--profile", "Weighted"});
  // The maximum is 5×2 + 5×1 = 15. 1002 gets 10 − 5×0.5 = 7.5; 1003 gets 12 − 1.5 = 10.5; 0042
  // loses 2 points for the blank with no penalty, 13 of 15, shown as 86.7.
  EXPECT_EQ(weighted.Out, "0042\t13\t15\t86.7\n1001\t15\t15\t100\n1002\t7.5\t15\t50\n1003\t10.5\t15\t70\n");
}

TEST_F(ScoreProfileCli, WithoutAUsableKeyOrAMasterNothingIsScored) {
  AddProfile(1, "Forty", 40, true, {"1"}, "0");
  AddProfile(2, "No key", 10, false, {"1"}, "0");
  for (auto [profile, questions, says] :
       {std::tuple{"Forty", "10", "saved for 40 questions, not 10"}, std::tuple{"No key", "10", "holds no answer key"},
        std::tuple{"Nobody", "10", "no profile named \"Nobody\""}}) {
    // Each refusal prints nothing on the output and explains itself in the error text.
    TCliResult r = Score({"--questions", questions, "--profile", profile});
    EXPECT_NE(r.Status, 0) << profile;
    EXPECT_EQ(r.Out, "") << profile;
    EXPECT_NE(r.Err.find(says), std::string::npos) << r.Err;
  }
  // With a master the other question count is fine: the profile's page choices still apply.
  TCliResult r = Score({"--questions", "10", "--profile", "Forty", "--master", Sheets + "/master.tif"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  // With a master and 1 point each, 0042 scores 9 of 10, the same percentages as before.
  EXPECT_EQ(r.Out, "0042\t9\t10\t90\n1001\t10\t10\t100\n1002\t5\t10\t50\n1003\t7\t10\t70\n");
}
} // namespace

namespace {
// Writes each line as hex, optionally in lower case, with tail appended after the hex and before
// CR LF, to test a stray trailing digit.
std::string HexContent(const Strings &lines, bool lowerCase, const std::string &tail) {
  std::string out;
  for (const auto &l : lines) {
    std::string hex = StringToHex(l);
    if (lowerCase)
      for (char &c : hex) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out += hex + tail + "\r\n";
  }
  return out;
}

// The same profile written in ways the reader takes alike: entities, a
// comment outside the sections, lower-case hex, an odd digit at every line's
// end, LF line ends; and read twice.
TEST_F(ProfileCli, FileVariantsGiveTheSameRows) {
  Strings file = ProfileLines("Algebra");
  // Named and numeric entities, decimal and hex, must decode to "<Q1> & AB".
  file[2] = "  <PFTestName>&lt;Q1&gt; &amp; &#65;&#x42;</PFTestName>";
  file.insert(file.begin(), "<!-- written by hand -->");
  const std::string expected = "1:<Q1> & AB|2:<Q1> & AB";
  for (auto [lower, tail, end] : {std::tuple{false, "", "\r\n"}, std::tuple{true, "", "\r\n"},
                                  std::tuple{false, "F", "\r\n"}, std::tuple{false, "", "\n"}}) {
    std::filesystem::remove(Db());
    std::string content = HexContent(file, lower, tail);
    // Removes each CR, leaving LF line ends.
    if (std::string(end) == "\n")
      for (size_t at; (at = content.find("\r\n")) != std::string::npos;) content.erase(at, 1);
    std::ofstream(Folder.File("in.pff"), std::ios::binary) << content;
    for (int twice = 0; twice < 2; ++twice) {
      // Status 0 under --answer no shows that no box was raised; the second import adds the same
      // profile again as number 2.
      TCliResult r = Cli({"profile", "import", Folder.File("in.pff"), "--answer", "no"});
      EXPECT_EQ(r.Status, 0) << r.Err;
    }
    EXPECT_EQ(Rows("select PFNo || ':' || PFTestName as r from Profiles order by PFNo"), expected) << lower << tail;
    EXPECT_EQ(Profiles(), "1:Algebra:1:1|2:Algebra:1:1");
  }
}
} // namespace
