// Saving, deleting, loading and exchanging test sets against a real database.
#include "TDbLiveQuery.h"
#include "TMemTable.h"
#include "TScriptedPrompts.h"
#include "TempDb.h"
#include "uBaseTables.h"
#include "uDBUpdateOv.h"
#include "uDatabaseStart.h"
#include "uExchangeLoad.h"
#include "uHexLines.h"
#include "uTestSetFile.h"
#include "uTestSetStore.h"

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using Strings = std::vector<std::string>;

// kbmData for n questions, sorted by student ID as the wizard keeps it.
struct TRecords {
  TMemTable T;
  int N;
  explicit TRecords(int n) : N(n) {
    T.AddField("RecNo", TFieldType::Integer);
    T.AddField("IDNo", TFieldType::LargeInt);
    for (int q = 1; q <= n; ++q) {
      T.AddField("Q" + std::to_string(q), TFieldType::Text, 1);
      T.AddField("P" + std::to_string(q), TFieldType::Text, 10);
    }
    T.SetIndexField("IDNo");
    T.Open();
  }
  // answers: one character per question; points are "1" for A, "0" otherwise.
  void Add(int64_t recNo, int64_t id, const std::string &answers) {
    T.Append();
    T.SetInteger("RecNo", recNo);
    T.SetInteger("IDNo", id);
    for (size_t i = 0; i < answers.size(); ++i) {
      T.SetString("Q" + std::to_string(i + 1), answers.substr(i, 1));
      T.SetString("P" + std::to_string(i + 1), answers[i] == 'A' ? "1" : "0");
    }
    T.Post();
  }
  // "RecNo:ID:answers" per record, in table order.
  std::string Show() const {
    std::string out;
    for (int r = 0; r < T.RecordCount(); ++r) {
      out += (r ? "|" : "") + T.StringAt(r, "RecNo") + ":" + T.StringAt(r, "IDNo") + ":";
      for (int q = 1; q <= N; ++q) out += T.StringAt(r, "Q" + std::to_string(q));
    }
    return out;
  }
};

class TestSets : public ::testing::Test {
protected:
  void SetUp() override {
    CreateBaseTablesWhenNew(Db.Conn);
    UpgradeDatabase(Db.Conn, Prompts);
    OpenTestSetList(List);
  }
  TTestSetSource Source(TRecords &r, TDbDate day = {2024, 3, 7}) { return {r.T, r.N, "Unit 1", "U1", 4, day}; }
  std::string Rows(const std::string &sql) { return Db.Scalar("select group_concat(r, '|') from (" + sql + ")"); }
  std::string Details(int dsid) {
    return Rows("select DDID || ':' || DDQuestion || ':' || DDValue || ':' || DDRecNo || ':' || DDStdID || ':' || "
                "DDPoints as r from DataDetail where DSID = " +
                std::to_string(dsid) + " order by DDID");
  }
  TTempDb Db;
  TScriptedPrompts Prompts;
  TDbLiveQuery List{Db.Conn};
};

TEST_F(TestSets, SavingUnderAListedNameKeepsItsNumberAndRewritesItsRows) {
  Db.Exec("insert into DataSets (DSID, DSType, DSName) values (5, 'OTHER', 'Period 1')");
  Db.Exec("insert into DataDetail (DDID, DSID) values (20, 5)");
  TRecords r(2);
  r.Add(1, 1234, "AB");
  r.Add(2, 77, "-A");
  std::vector<std::string> steps;
  SaveTestSet(Db.Conn, List, "Period 1", Source(r), [&](int rec, int recs, int q, int qs) {
    steps.push_back(std::to_string(rec) + "/" + std::to_string(recs) + "," + std::to_string(q) + "/" +
                    std::to_string(qs));
  });
  EXPECT_EQ(steps, (Strings{"1/2,1/2", "1/2,2/2", "2/2,1/2", "2/2,2/2"}));
  // An OTHER set of that name is not listed: the new set gets the next number over all sets.
  EXPECT_EQ(List.AsInteger("DSID"), 6);
  EXPECT_EQ(Db.Scalar("select DSType || DSName || PFNo || DSNumQuest || DSModifyDate || DSTestName || DSTestID from "
                      "DataSets where DSID = 6"),
            "TESTPeriod 1422024-03-07Unit 1U1");
  EXPECT_EQ(Details(6), "21:1:-:2:77:0|22:2:A:2:77:1|23:1:A:1:1234:1|24:2:B:1:1234:0");

  TRecords again(2);
  again.Add(1, 9, "CC");
  List.Refresh();
  SaveTestSet(Db.Conn, List, "Period 1", Source(again, {2024, 11, 30}));
  EXPECT_EQ(List.AsInteger("DSID"), 6);
  EXPECT_EQ(Db.Scalar("select count(*) || DSModifyDate from DataSets where DSID = 6"), "12024-11-30");
  EXPECT_EQ(Details(6), "21:1:C:1:9:0|22:2:C:1:9:0");
  EXPECT_EQ(Db.Scalar("select group_concat(DDID) from DataDetail where DSID = 5"), "20");
}

TEST_F(TestSets, AFailedSaveOrDeleteLeavesTheSetAsItWas) {
  TRecords r(2);
  r.Add(1, 11, "AA");
  SaveTestSet(Db.Conn, List, "Period 1", Source(r));
  const std::string before = Details(1);
  Db.Exec("create trigger Full before insert on DataDetail when new.DDStdID = 22 "
          "begin select raise(abort, 'disk full'); end");
  r.Add(2, 22, "BB");
  EXPECT_THROW(SaveTestSet(Db.Conn, List, "Period 1", Source(r)), EUserError);
  EXPECT_THROW(SaveTestSet(Db.Conn, List, "Period 2", Source(r)), EUserError);
  EXPECT_EQ(Details(1), before);
  EXPECT_EQ(Rows("select DSID || DSName as r from DataSets"), "1Period 1");
  EXPECT_EQ(List.RecordCount(), 1);

  Db.Exec("create trigger Keep before delete on DataSets begin select raise(abort, 'kept'); end");
  EXPECT_THROW(DeleteTestSet(Db.Conn, List), EUserError);
  EXPECT_EQ(Details(1), before);
  Db.Exec("drop trigger Keep");
  DeleteTestSet(Db.Conn, List);
  EXPECT_TRUE(List.IsEmpty());
  EXPECT_EQ(Db.Scalar("select count(*) from DataDetail"), "0");
}

TEST_F(TestSets, LoadingNumbersRecordsOnAndTellsStudentsApartByID) {
  TRecords set(3);
  for (int i = 1; i <= 12; ++i) set.Add(i, 100 + i, "ABC");
  SaveTestSet(Db.Conn, List, "Twelve", Source(set));
  TRecords wizard(3);
  for (int i = 1; i <= 30; ++i) wizard.Add(i, 1000 - i, "CCC"); // the highest number is not the last by ID
  EXPECT_EQ(LoadTestSet(Db.Conn, 1, wizard.T, 3), 12);
  EXPECT_EQ(HighestRecNo(wizard.T), 42);
  EXPECT_EQ(wizard.T.StringAt(0, "RecNo") + "," + wizard.T.StringAt(11, "RecNo"), "31,42");
  wizard.T.EmptyTable();
  LoadTestSet(Db.Conn, 1, wizard.T, 3);
  EXPECT_EQ(wizard.T.StringAt(0, "RecNo") + "," + wizard.T.StringAt(11, "RecNo") + "," + wizard.T.StringAt(11, "P1"),
            "1,12,1");

  // Two consecutive records of one ID load as one, with the first one's answers;
  // a set of more questions keeps the first n, one of fewer leaves the rest empty.
  TRecords twice(3);
  twice.Add(1, 5, "ABC");
  twice.Add(2, 5, "CBA");
  twice.Add(3, 6, "BBB");
  SaveTestSet(Db.Conn, List, "Twice", Source(twice));
  TRecords two(2), three(3), four(4);
  LoadTestSet(Db.Conn, 2, two.T, 2);
  LoadTestSet(Db.Conn, 2, three.T, 3);
  LoadTestSet(Db.Conn, 1, four.T, 4);
  EXPECT_EQ(two.Show(), "1:5:AB|2:6:BB");
  EXPECT_EQ(three.Show(), "1:5:ABC|2:6:BBB");
  EXPECT_EQ(four.T.StringAt(0, "Q3") + "[" + four.T.StringAt(0, "Q4") + "]", "C[]");
}

TEST_F(TestSets, ATestSetFileCarriesDatesAsMonthDayYearAndReadsBackTheSame) {
  TRecords r(2);
  r.Add(3, 1234, "A-");
  SaveTestSet(Db.Conn, List, "Period 3", Source(r));
  const Strings expected{"<DATASETS>",
                         "  <DSType>TEST</DSType>",
                         "  <DSName>Period 3</DSName>",
                         "  <PFNo>4</PFNo>",
                         "  <DSNumQuest>2</DSNumQuest>",
                         "  <DSModifyDate>3/7/2024</DSModifyDate>",
                         "  <DSTestName>Unit 1</DSTestName>",
                         "  <DSTestID>U1</DSTestID>",
                         "  <DATADETAIL>",
                         "    <DDQuestion>1</DDQuestion>",
                         "    <DDValue>A</DDValue>",
                         "    <DDRecNo>3</DDRecNo>",
                         "    <DDStdID>1234</DDStdID>",
                         "    <DDPoints>1</DDPoints>",
                         "  </DATADETAIL>",
                         "  <DATADETAIL>",
                         "    <DDQuestion>2</DDQuestion>",
                         "    <DDValue>-</DDValue>",
                         "    <DDRecNo>3</DDRecNo>",
                         "    <DDStdID>1234</DDStdID>",
                         "    <DDPoints>0</DDPoints>",
                         "  </DATADETAIL>",
                         "</DATASETS>"};
  EXPECT_EQ(TestSetFileLines(Db.Conn, List), expected);
  const std::string first = Db.Folder.File("first.tsf"), second = Db.Folder.File("second.tsf");
  WriteTestSetFile(Db.Conn, List, first);
  LoadTestSetFile(first, Db.Conn, Prompts);
  EXPECT_EQ(Prompts.Messages(), Strings{});
  EXPECT_EQ(Db.Scalar("select DSModifyDate from DataSets where DSID = 2"), "2024-03-07");
  EXPECT_EQ(Details(2), "3:1:A:3:1234:1|4:2:-:3:1234:0");
  List.Refresh();
  ASSERT_TRUE(List.Locate("DSID", "2"));
  WriteTestSetFile(Db.Conn, List, second);
  EXPECT_EQ(ReadFileBytes(second), ReadFileBytes(first));
}

// A disk that fills up while a set file is read leaves none of the set
// behind: the database gives up the transaction and later rows are not kept
// one by one. The disk is "full" once the file would grow a little.
TEST_F(TestSets, ADiskFullingUpDuringAnImportLeavesNothingOfTheSet) {
  TRecords r(60);
  for (int i = 1; i <= 300; ++i) r.Add(i, 1000 + i, std::string(60, "ABCD"[i % 4]));
  SaveTestSet(Db.Conn, List, "Class", Source(r));
  const std::string file = Db.Folder.File("class.tsf");
  WriteTestSetFile(Db.Conn, List, file);
  DeleteTestSet(Db.Conn, List);
  Db.Exec("vacuum"); // no free pages left for the import to fill
  const std::string path = Db.Conn.Path();
  List.Close();
  Db.Conn.Close(); // a connection must not live on in a forked child
  const auto room = std::filesystem::file_size(path) + 16 * 1024;

  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails as on a full disk
    const rlimit limit{room, room};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    TDbConnection conn;
    conn.SetPath(path);
    TScriptedPrompts prompts;
    for (int i = 0; i < 3; ++i) prompts.Answer(TMsgResult::No);
    int code = 1;
    try {
      code = conn.Open(TDbLogin{}) ? (LoadTestSetFile(file, conn, prompts).Stopped ? 3 : 0) : 4;
    } catch (const EUserError &) {
      code = 2;
    } catch (...) {
      code = 5;
    }
    ::_exit(code);
  }
  int raw = 0;
  ASSERT_EQ(::waitpid(child, &raw, 0), child);
  ASSERT_TRUE(WIFEXITED(raw));
  const int code = WEXITSTATUS(raw);
  EXPECT_TRUE(code == 2 || code == 3) << "exit " << code;
  ASSERT_TRUE(Db.Conn.Open(TDbLogin{}));
  EXPECT_EQ(Db.Scalar("select count(*) from DataSets"), "0");
  EXPECT_EQ(Db.Scalar("select count(*) from DataDetail"), "0");
  EXPECT_EQ(Db.Scalar("pragma integrity_check"), "ok");
}
} // namespace

// The teacher's corrections are saved beside the detail rows, in the order
// made, and come back with the records; the exchange file is the same as for
// the corrected answers alone.
TEST_F(TestSets, CorrectionsAreSavedLoadedAndDeletedWithTheirSetButNeverWrittenToItsFile) {
  EXPECT_TRUE(Db.Conn.HasTable("Corrections"));
  TRecords r(2);
  r.Add(1, 1234, "AB");
  r.Add(2, 42, "CC");
  const std::vector<TCorrection> made{
      {1, 1234, 2, "-", "B", "teacher1", "2026-12-16 10:00:00", "a.tif", 1},
      {2, 77, kIdQuestion, "0077", "0042", "teacher1", "2026-12-16 10:01:00", "b.tif", 2}};
  TTestSetSource withCorrections = Source(r);
  withCorrections.Corrections = &made;
  SaveTestSet(Db.Conn, List, "Period 1", withCorrections);
  const int64_t dsid = List.AsInteger("DSID");
  EXPECT_EQ(
      Rows("select CRID || ':' || DSID || ':' || CRRecNo || ':' || CRStdID || ':' || CRQuestion || ':' || CRRead "
           "|| ':' || CRSet || ':' || CRUser || ':' || CRFile || ':' || CRPage as r from Corrections order by CRID"),
      "1:1:1:1234:2:-:B:teacher1:a.tif:1|2:1:2:42:0:0077:0042:teacher1:b.tif:2");
  const std::string corrected = Db.Folder.File("corrected.tsf"), plain = Db.Folder.File("plain.tsf");
  WriteTestSetFile(Db.Conn, List, corrected);

  TRecords loaded(2);
  loaded.Add(1, 5, "AA");
  TCorrections into;
  EXPECT_EQ(LoadTestSet(Db.Conn, dsid, loaded.T, 2, into), 2);
  ASSERT_EQ(into.All().size(), 2u);
  // Saved in ID order: 42 is numbered 2 now, found by its corrected ID, and 1234 is 3.
  EXPECT_TRUE(into.Corrected(2, kIdQuestion));
  EXPECT_TRUE(into.Corrected(3, 2));

  SaveTestSet(Db.Conn, List, "Period 1", Source(r)); // saved again without them: gone
  EXPECT_EQ(Db.Scalar("select count(*) from Corrections"), "0");
  WriteTestSetFile(Db.Conn, List, plain);
  EXPECT_EQ(ReadFileBytes(corrected), ReadFileBytes(plain));
  SaveTestSet(Db.Conn, List, "Period 1", withCorrections);
  DeleteTestSet(Db.Conn, List);
  EXPECT_EQ(Db.Scalar("select count(*) from Corrections"), "0");
}
