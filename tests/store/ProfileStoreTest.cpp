// Saving, deleting, writing and reading profiles against a real database.
#include "TDbLiveQuery.h"
#include "TMemTable.h"
#include "TScriptedPrompts.h"
#include "TempDb.h"
#include "uBaseTables.h"
#include "uDBUpdateOv.h"
#include "uDatabaseStart.h"
#include "uExchangeLoad.h"
#include "uHexLines.h"
#include "uProfileFile.h"
#include "uProfileStore.h"

namespace {
using Strings = std::vector<std::string>;

// The session tables a profile is made from, for n questions.
struct TTables {
  // Master keeps one record for the whole key. Groups lists group numbers with their descriptions,
  // and QGroups maps each question to a text of group numbers such as "(1,2)".
  TMemTable Master, Groups, QGroups;
  int N;
  explicit TTables(int n) : N(n) {
    Master.AddField("RecNo", TFieldType::Integer);
    for (int q = 1; q <= n; ++q) {
      // For each question q the master record holds Qq (the one-letter answer), Pq (the points as
      // text) and Sq (the penalty as text), so n questions give 3n+1 fields.
      Master.AddField("Q" + std::to_string(q), TFieldType::Text, 1);
      Master.AddField("P" + std::to_string(q), TFieldType::Text, 10);
      Master.AddField("S" + std::to_string(q), TFieldType::Text, 6);
    }
    Master.Open();
    Groups.AddField("GGroupNo", TFieldType::Integer);
    Groups.AddField("GGroupDesc", TFieldType::Text, 60);
    Groups.Open();
    QGroups.AddField("QQuestionNo", TFieldType::Integer);
    QGroups.AddField("QGroups", TFieldType::Text, 1500);
    QGroups.Open();
  }
  // Answers, points and penalties per question, e.g. {"A", "1.5", "0.25"}.
  void SetMaster(const std::vector<Strings> &questions) {
    // Appending only on the first call keeps the table at one record, so later calls overwrite the
    // answers in place. Each inner vector must hold answer, points and penalty in that order, and
    // questions not listed keep their old values.
    if (Master.IsEmpty())
      Master.Append();
    else
      Master.Edit();
    for (size_t i = 0; i < questions.size(); ++i) {
      std::string q = std::to_string(i + 1);
      Master.SetString("Q" + q, questions[i][0]);
      Master.SetString("P" + q, questions[i][1]);
      Master.SetString("S" + q, questions[i][2]);
    }
    Master.Post();
  }
  void AddGroup(int no, const std::string &desc) {
    Groups.Append();
    Groups.SetInteger("GGroupNo", no);
    Groups.SetString("GGroupDesc", desc);
    Groups.Post();
  }
  void AddQuestion(int q, const std::string &groups) {
    QGroups.Append();
    QGroups.SetInteger("QQuestionNo", q);
    QGroups.SetString("QGroups", groups);
    QGroups.Post();
  }
  // Bundles the three tables and the question count for SaveProfile, which reads them to write the
  // profile's child rows.
  TProfileTables Ref() { return {Master, Groups, QGroups, N}; }
};

// The test name is the only setup value the tests vary, so the row's PFTestName shows which save
// last reached it.
TProfileSetup ASetup(const std::string &testName = "Unit 1") {
  TProfileSetup s;
  s.TestName = testName;
  s.TestID = "U1";
  s.FormNo = "33004";
  s.RelQuest = "2";
  s.DefExpFmt = 3;
  s.OddLbls = "ABCDEF";
  s.EvenLbls = "FGHJKL";
  return s;
}

class Profiles : public ::testing::Test {
protected:
  // Each test starts from a new database brought to the current schema, with List open on the
  // profile list. There are two questions: question 1 is answered A for 1.5 points and a 0.25
  // penalty, and question 2 is answered "-" for 1 point and an empty penalty.
  void SetUp() override {
    CreateBaseTablesWhenNew(Db.Conn);
    UpgradeDatabase(Db.Conn, Prompts);
    OpenProfileList(List);
    T.SetMaster({{"A", "1.5", "0.25"}, {"-", "1", ""}});
    T.AddGroup(1, "Overall Group");
    T.AddGroup(2, "Fractions & ratios");
    T.AddQuestion(1, "(1,2)");
    T.AddQuestion(2, "(1)");
  }
  // group_concat over no rows reads back as an empty string, as the empty GroupQ part after the
  // second save shows.
  std::string Rows(const std::string &sql) { return Db.Scalar("select group_concat(r, '|') from (" + sql + ")"); }
  // Joins the profile's group, question-group, answer and point rows into one line split by " / ",
  // so one comparison covers all four child tables.
  std::string Details(int pfNo) {
    std::string p = std::to_string(pfNo);
    return Rows("select PGGroupNo || ':' || PGDesc as r from Groups where PGProfile = " + p) + " / " +
           Rows("select PGQQuestion || ':' || PGQGroups as r from GroupQ where PGQProfile = " + p) + " / " +
           Rows("select PMQuestion || ':' || PMValue as r from Master where PMProfile = " + p) + " / " +
           Rows("select PVQuestion || ':' || PVValue || ':' || PVPenalty as r from Points where PVProfile = " + p);
  }
  TTempDb Db;
  TScriptedPrompts Prompts;
  // List is built from Db.Conn, so Db must be declared before it, because members are constructed
  // in declaration order.
  TDbLiveQuery List{Db.Conn};
  TTables T{2};
};

// Points come back as reals ("1.5", "1.0"), and question 2's empty penalty is stored as 0.0.
const std::string kDetails = "1:Overall Group|2:Fractions & ratios / 1:(1,2)|2:(1) / 1:A|2:- / 1:1.5:0.25|2:1.0:0.0";

TEST_F(Profiles, SavingUnderTheCurrentNameReplacesThatProfileInPlace) {
  // With profile 7 already stored, a new name is given the next number, 8.
  Db.Exec("insert into Profiles (PFNo, PFName) values (7, 'Older')");
  List.Refresh();
  SaveProfile(Db.Conn, List, "Algebra", ASetup(), T.Ref());
  EXPECT_EQ(List.AsInteger("PFNo"), 8);
  EXPECT_EQ(Details(8), kDetails);
  // This joins PFTestName "Unit 1", PFRelQuest 2 stored as an integer, PFDefExpFmt 3, PFSounds 1
  // (which ASetup never sets) and EvenLbls.
  EXPECT_EQ(Db.Scalar("select PFTestName || PFRelQuest || typeof(PFRelQuest) || PFDefExpFmt || PFSounds || EvenLbls "
                      "from Profiles where PFNo = 8"),
            "Unit 12integer31FGHJKL");

  // The same name again (the saved profile is the current row): same number, rows written anew.
  T.SetMaster({{"B", "2", "0.5"}, {"C", "3", "1"}});
  // Emptying QGroups shows that the replace deletes the old GroupQ rows rather than only writing
  // over matching ones.
  T.QGroups.EmptyTable();
  SaveProfile(Db.Conn, List, "Algebra", ASetup("Unit 2"), T.Ref());
  EXPECT_EQ(List.AsInteger("PFNo"), 8);
  EXPECT_EQ(Db.Scalar("select count(*) from Profiles"), "2");
  EXPECT_EQ(Details(8), "1:Overall Group|2:Fractions & ratios /  / 1:B|2:C / 1:2.0:0.5|2:3.0:1.0");
  EXPECT_EQ(Db.Scalar("select PFTestName from Profiles where PFNo = 8"), "Unit 2");

  // A name that differs only in letter case is another profile.
  SaveProfile(Db.Conn, List, "algebra", ASetup(), T.Ref());
  EXPECT_EQ(List.AsInteger("PFNo"), 9);
  EXPECT_EQ(Rows("select PFNo || PFName as r from Profiles order by PFNo"), "7Older|8Algebra|9algebra");
}

TEST_F(Profiles, APointOrPenaltyThatIsNoNumberStopsTheSaveBeforeAnyRow) {
  SaveProfile(Db.Conn, List, "Algebra", ASetup(), T.Ref());
  // Each pass first resets P2 to "1", so only the field under test holds "1..5". Both the replace
  // path ("Algebra") and the new-name path ("Geometry") must refuse.
  for (auto [field, what] : {std::pair{"P2", "point value"}, std::pair{"S2", "penalty value"}}) {
    T.Master.Edit();
    T.Master.SetString("P2", "1");
    T.Master.SetString(field, "1..5");
    T.Master.Post();
    for (const char *name : {"Algebra", "Geometry"}) {
      try {
        SaveProfile(Db.Conn, List, name, ASetup("changed"), T.Ref());
        ADD_FAILURE() << "saved with " << field;
      } catch (const EUserError &e) {
        EXPECT_NE(std::string(e.what()).find(std::string("The ") + what + " of question 2 is not a number: \"1..5\""),
                  std::string::npos)
            << e.what();
      }
    }
  }
  // Neither refusal changed the stored profile or added a new one.
  EXPECT_EQ(Rows("select PFNo || PFName || PFTestName as r from Profiles"), "1AlgebraUnit 1");
  EXPECT_EQ(Details(1), kDetails);
}

TEST_F(Profiles, AFailedSaveOrDeleteLeavesThePreviousProfileWhole) {
  SaveProfile(Db.Conn, List, "Algebra", ASetup(), T.Ref());
  // The store refuses the second question's points part way through the save.
  Db.Exec("create trigger NoSecond before insert on Points when new.PVQuestion = 2 "
          "begin select raise(abort, 'no room for question 2'); end");
  // Question 1's point row is inserted before the trigger refuses question 2. The unchanged rows
  // therefore show that the save is undone as a whole, for a replace and for a new name alike.
  T.SetMaster({{"E", "5", "0"}, {"E", "5", "0"}});
  EXPECT_THROW(SaveProfile(Db.Conn, List, "Algebra", ASetup("changed"), T.Ref()), EUserError);
  EXPECT_THROW(SaveProfile(Db.Conn, List, "Geometry", ASetup(), T.Ref()), EUserError);
  EXPECT_EQ(Rows("select PFNo || PFName || PFTestName as r from Profiles"), "1AlgebraUnit 1");
  EXPECT_EQ(Details(1), kDetails);
  // After both failures List still holds one row and stays on Algebra.
  EXPECT_EQ(List.RecordCount(), 1);
  EXPECT_EQ(List.AsString("PFName"), "Algebra");

  Db.Exec("create trigger Keep before delete on Profiles begin select raise(abort, 'kept'); end");
  // A refused delete also leaves the profile and all of its child rows in place.
  EXPECT_THROW(DeleteProfile(Db.Conn, List), EUserError);
  EXPECT_EQ(Details(1), kDetails);
  EXPECT_EQ(List.RecordCount(), 1);
  Db.Exec("drop trigger Keep");
  DeleteProfile(Db.Conn, List);
  EXPECT_TRUE(List.IsEmpty());
  // After a successful delete the profile and every child row are gone, so the counts of the five
  // tables sum to zero.
  EXPECT_EQ(Db.Scalar("select (select count(*) from Profiles) + (select count(*) from Groups) + (select count(*) "
                      "from GroupQ) + (select count(*) from Master) + (select count(*) from Points)"),
            "0");
}

TEST_F(Profiles, ReadingBackFillsTheSessionTablesAndDefaultsQuestionsBeyondTheRows) {
  SaveProfile(Db.Conn, List, "Algebra", ASetup(), T.Ref());
  // All four questions are filled with Z, 9 and 9 first, so any field the reads leave alone would
  // still show that value.
  TTables four(4);
  four.SetMaster({{"Z", "9", "9"}, {"Z", "9", "9"}, {"Z", "9", "9"}, {"Z", "9", "9"}});
  ReadProfilePoints(Db.Conn, 1, four.Master, 4);
  ReadProfileMaster(Db.Conn, 1, four.Master, 4);
  ReadProfileGroups(Db.Conn, 1, four.Groups, four.QGroups);
  std::string seen;
  for (int q = 1; q <= 4; ++q) {
    std::string n = std::to_string(q);
    seen +=
        four.Master.AsString("Q" + n) + "," + four.Master.AsString("P" + n) + "," + four.Master.AsString("S" + n) + ";";
  }
  // Questions 1 and 2 come from the stored rows, with the stored 0.0 penalty read as "0".
  // Questions 3 and 4, beyond those rows, get an empty answer, 1 point and penalty 0.
  EXPECT_EQ(seen, "A,1.5,0.25;-,1,0;,1,0;,1,0;");
  EXPECT_EQ(four.Groups.RecordCount(), 2);
  EXPECT_EQ(four.QGroups.StringAt(0, "QGroups"), "(1,2)");
  // ProfileMasterRows counts a profile's master rows: 2 for profile 1, and 0 for profile 2, which
  // does not exist.
  EXPECT_EQ(ProfileMasterRows(Db.Conn, 1), 2);
  EXPECT_EQ(ProfileMasterRows(Db.Conn, 2), 0);
}

TEST_F(Profiles, AProfileFileHoldsTheRowsAsTaggedHexLinesAndReadsBackTheSame) {
  TProfileSetup s = ASetup();
  // PFPrintScanTo is set so that the file shows it written; setup values left unset appear as
  // empty tags or as the True and False values shown.
  s.PrintScanTo = "PDF";
  SaveProfile(Db.Conn, List, "Algebra", s, T.Ref());
  const Strings expected{"<PROFILES>",
                         "  <PFName>Algebra</PFName>",
                         "  <PFTestName>Unit 1</PFTestName>",
                         "  <PFTestID>U1</PFTestID>",
                         "  <PFFormNo>33004</PFFormNo>",
                         "  <PFRelQuest>2</PFRelQuest>",
                         "  <PFSounds>True</PFSounds>",
                         "  <PFDefExpFmt>3</PFDefExpFmt>",
                         "  <PFLastSaveDir></PFLastSaveDir>",
                         "  <PFUseQuotes>False</PFUseQuotes>",
                         "  <PFUseStdNames>False</PFUseStdNames>",
                         "  <PFNamesFile></PFNamesFile>",
                         "  <PFUseLeadingZeros>True</PFUseLeadingZeros>",
                         "  <PFPrintScan>False</PFPrintScan>",
                         "  <PFPrintScanTo>PDF</PFPrintScanTo>",
                         "  <OddLbls>ABCDEF</OddLbls>",
                         "  <EvenLbls>FGHJKL</EvenLbls>",
                         "  <GROUPS>",
                         "    <PGGroupNo>1</PGGroupNo>",
                         "    <PGDesc>Overall Group</PGDesc>",
                         "  </GROUPS>",
                         "  <GROUPS>",
                         "    <PGGroupNo>2</PGGroupNo>",
                         "    <PGDesc>Fractions & ratios</PGDesc>",
                         "  </GROUPS>",
                         "  <GROUPQ>",
                         "    <PGQQuestion>1</PGQQuestion>",
                         "    <PGQGroups>(1,2)</PGQGroups>",
                         "  </GROUPQ>",
                         "  <GROUPQ>",
                         "    <PGQQuestion>2</PGQQuestion>",
                         "    <PGQGroups>(1)</PGQGroups>",
                         "  </GROUPQ>",
                         "  <MASTER>",
                         "    <PMQuestion>1</PMQuestion>",
                         "    <PMValue>A</PMValue>",
                         "  </MASTER>",
                         "  <MASTER>",
                         "    <PMQuestion>2</PMQuestion>",
                         "    <PMValue>-</PMValue>",
                         "  </MASTER>",
                         "  <POINTS>",
                         "    <PVQuestion>1</PVQuestion>",
                         "    <PVValue>1.5</PVValue>",
                         "    <PVPenalty>0.25</PVPenalty>",
                         "  </POINTS>",
                         "  <POINTS>",
                         "    <PVQuestion>2</PVQuestion>",
                         "    <PVValue>1</PVValue>",
                         "    <PVPenalty>0</PVPenalty>",
                         "  </POINTS>",
                         "</PROFILES>"};
  // The lines carry no profile number, and the "&" in a description is written as it is.
  EXPECT_EQ(ProfileFileLines(Db.Conn, List), expected);

  const std::string first = Db.Folder.File("first.pff"), second = Db.Folder.File("second.pff");
  WriteProfileFile(Db.Conn, List, first);
  const std::string bytes = ReadFileBytes(first);
  EXPECT_EQ(bytes.substr(0, 22), "3C50524F46494C45533E\r\n"); // "<PROFILES>" in upper-case hex, CR LF
  // The last line also ends with CR LF.
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

  // Read twice: two profiles of that name with their own numbers and rows.
  LoadProfileFile(first, Db.Conn, Prompts);
  LoadProfileFile(first, Db.Conn, Prompts);
  EXPECT_EQ(Prompts.Messages(), Strings{}); // "&" in a description reads back as written
  // Loading twice gives numbers 2 and 3 after the existing profile 1, and profile 3's rows equal
  // profile 1's.
  EXPECT_EQ(Rows("select PFNo || PFName as r from Profiles order by PFNo"), "1Algebra|2Algebra|3Algebra");
  EXPECT_EQ(Details(3), Details(1));
  List.Refresh();
  ASSERT_TRUE(List.Locate("PFNo", "3"));
  WriteProfileFile(Db.Conn, List, second);
  // Writing the reloaded profile 3 gives the same bytes as profile 1's file, so a write and a read
  // lose nothing that these tables hold.
  EXPECT_EQ(ReadFileBytes(second), bytes);
}
} // namespace
