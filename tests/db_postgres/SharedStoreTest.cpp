// A school's shared store on a real server: an administrator and two
// teachers, tallymere-cli run as they run it, the server's rules checked.
#include "CliRun.h"
#include "PgServer.h"
#include "TDbConnection.h"
#include "TDbLiveQuery.h"
#include "TDbQuery.h"
#include "TScriptedPrompts.h"
#include "uDatabaseStart.h"
#include "TMemTable.h"
#include "uProfilesDialog.h"
#include "uTestSetStore.h"

#include <latch>
#include <thread>

#include <algorithm>
#include <gtest/gtest.h>

namespace {
using Strings = std::vector<std::string>;

// A test set as the program writes it: students × questions rows, the
// answers and points following from the name so that every set differs.
Strings SetLines(const std::string &name, int students = 3, int questions = 5) {
  Strings lines{"<DATASETS>",
                "  <DSType>TEST</DSType>",
                "  <DSName>" + name + "</DSName>",
                "  <PFNo>0</PFNo>",
                "  <DSNumQuest>" + std::to_string(questions) + "</DSNumQuest>",
                "  <DSModifyDate>3/7/2024</DSModifyDate>",
                "  <DSTestName>Unit 1</DSTestName>",
                "  <DSTestID></DSTestID>"};
  const size_t seed = std::hash<std::string>{}(name);
  for (int s = 1; s <= students; ++s)
    for (int q = 1; q <= questions; ++q) {
      const int pick = static_cast<int>((seed >> ((s * questions + q) % 48)) % 4);
      for (const std::string &l :
           Strings{"  <DATADETAIL>", "    <DDQuestion>" + std::to_string(q) + "</DDQuestion>",
                   "    <DDValue>" + std::string(1, static_cast<char>('A' + pick)) + "</DDValue>",
                   "    <DDRecNo>" + std::to_string(s) + "</DDRecNo>",
                   "    <DDStdID>" + std::to_string(1000 + s) + "</DDStdID>",
                   "    <DDPoints>" + std::to_string(pick == 0) + "</DDPoints>", "  </DATADETAIL>"})
        lines.push_back(l);
    }
  lines.push_back("</DATASETS>");
  return lines;
}

Strings ProfileLines(const std::string &name) {
  return {"<PROFILES>", "  <PFName>" + name + "</PFName>", "  <PFTestName>Fractions</PFTestName>",
          "  <PFFormNo>33004</PFFormNo>", "  <PFRelQuest>4</PFRelQuest>", "  <PFSounds>True</PFSounds>",
          "  <MASTER>", "    <PMQuestion>1</PMQuestion>", "    <PMValue>A</PMValue>", "  </MASTER>",
          "  <POINTS>", "    <PVQuestion>1</PVQuestion>", "    <PVValue>2.5</PVValue>",
          "    <PVPenalty>0.125</PVPenalty>", "  </POINTS>", "</PROFILES>"};
}

bool Has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

size_t Lines(const std::string &text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

TPgServer *Server = nullptr;
} // namespace

class SharedStore : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Server = new TPgServer;
    if (!Server->Ready()) return;
    TTempFolder scratch;
    RunCli({"db", "init", "--db", Server->Uri("admin1")}, scratch.Path());
    for (const char *teacher : {"t1", "t2"}) RunCli({"db", "grant", teacher, "--db", Server->Uri("admin1")}, scratch.Path());
  }
  static void TearDownTestSuite() {
    delete Server;
    Server = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(Server->Ready()) << "the test server did not start in " << Server->Folder(); }

  TCliResult As(const std::string &user, Strings args) {
    args.push_back("--db");
    args.push_back(Server->Uri(user));
    return RunCli(args, Folder.Path());
  }
  std::string SetFile(const std::string &name, int students = 3) {
    const std::string path = Folder.File(name + ".tsf");
    WriteExchangeFile(path, SetLines(name, students));
    return path;
  }
  TTempFolder Folder;
};

TEST_F(SharedStore, InitTwiceChangesNothingTheSecondTime) {
  const TCliResult again = As("admin1", {"db", "init"});
  EXPECT_EQ(again.Status, 0) << again.Err;
  EXPECT_EQ(again.Out, "the shared store was set up already; nothing was changed\n");
  // The rules bind the tables' owner too, and the teachers own nothing.
  EXPECT_EQ(Server->Rows("select relname from pg_class where relforcerowsecurity order by relname"),
            "corrections\ndatadetail\ndatasets\ngroupq\ngroups\nmaster\npoints\nprofiles\n");
  EXPECT_EQ(Server->Rows("select count(*) from pg_tables where tableowner in ('t1', 't2')"), "0\n");
  EXPECT_EQ(Server->Rows("select pg_has_role('admin1', 'tallymere_admin', 'member')"), "t\n");
}

TEST_F(SharedStore, FourWritersSaveAHundredSetsWhole) {
  // Two workstations per teacher, each saving 25 sets as fast as it can.
  std::string script;
  const std::string cli = Quoted(std::string(TALLYMERE_BIN_DIR) + "/tallymere-cli");
  for (const std::string writer : {"t1-a", "t1-b", "t2-a", "t2-b"}) {
    const std::string user = writer.substr(0, 2);
    script += "( for i in $(seq 1 25); do " + cli + " testset import " + Quoted(Folder.Path()) + "/" + writer +
              "-$i.tsf --db " + Quoted(Server->Uri(user)) + " >/dev/null 2>>" + Quoted(Folder.File("errors.txt")) +
              " || echo failed >>" + Quoted(Folder.File("errors.txt")) + "; done ) & ";
    for (int i = 1; i <= 25; ++i) SetFile(writer + "-" + std::to_string(i));
  }
  ASSERT_EQ(std::system((script + "wait").c_str()), 0);
  EXPECT_EQ(ReadFileBytes(Folder.File("errors.txt")), "");
  EXPECT_EQ(Server->Rows("select owner, count(*) from datasets where dsname like 't_-_-%' group by owner order by 1"),
            "t1|50\nt2|50\n");
  // Every set whole: its 15 rows, no more, none of another set's.
  EXPECT_EQ(Server->Rows("select count(*) from datasets s where dsname like 't_-_-%' and (select count(*) from "
                         "datadetail d where d.dsid = s.dsid) <> 15"),
            "0\n");
  EXPECT_EQ(Server->Rows("select count(*) from datadetail d where not exists (select 1 from datasets s where s.dsid "
                         "= d.dsid)"),
            "0\n");
  // A set loads back with its students' answers and points.
  ASSERT_EQ(As("t2", {"testset", "export", "t2-b-17", "--out", Folder.File("back.tsf")}).Status, 0);
  EXPECT_EQ(ReadFileBytes(Folder.File("back.tsf")), ReadFileBytes(Folder.File("t2-b-17.tsf")));
  EXPECT_EQ(Lines(As("admin1", {"testset", "list"}).Out), Lines(Server->Rows("select dsid from datasets")));
}

TEST_F(SharedStore, TwoSavesOfOneNameAtOnceLeaveOneWholeSet) {
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    const std::string name = "Race " + std::to_string(round);
    const std::string file = SetFile(name, 40);
    const std::string cli = Quoted(std::string(TALLYMERE_BIN_DIR) + "/tallymere-cli") + " testset import " +
                            Quoted(file) + " --answer no --db " + Quoted(Server->Uri("t1"));
    const std::string out = Folder.File("race.txt");
    std::system(("rm -f " + Quoted(out) + "; for w in 1 2; do ( " + cli + " >/dev/null 2>>" + Quoted(out) +
                 "; echo status $? >>" + Quoted(out) + " ) & done; wait")
                    .c_str());
    const std::string said = ReadFileBytes(out);
    EXPECT_TRUE(Has(said, "status 0")) << said;
    EXPECT_TRUE(Has(said, "status 2") && Has(said, "the name is already taken")) << said;
    EXPECT_EQ(Server->Rows("select count(*), sum((select count(*) from datadetail d where d.dsid = s.dsid)) from "
                           "datasets s where dsname = '" +
                           name + "'"),
              "1|200\n");
  }
}

// Two workstations of one teacher press Save with the same new name at the
// same moment: each has read the list without it, each appends.
TEST_F(SharedStore, TwoWorkstationsSavingOneNewNameKeepOneWholeSet) {
  constexpr int kStudents = 200, kQuestions = 10;
  auto recordTable = [](TMemTable &t) {
    t.AddField("RecNo", TFieldType::Integer);
    t.AddField("IDNo", TFieldType::LargeInt);
    for (int q = 1; q <= kQuestions; ++q) {
      t.AddField("Q" + std::to_string(q), TFieldType::Text, 1);
      t.AddField("P" + std::to_string(q), TFieldType::Text, 10);
    }
    t.Open();
  };
  TMemTable records;
  recordTable(records);
  for (int r = 1; r <= kStudents; ++r) {
    records.Append();
    records.SetInteger("RecNo", r);
    records.SetInteger("IDNo", 5000 + r);
    for (int q = 1; q <= kQuestions; ++q) {
      records.SetString("Q" + std::to_string(q), std::string(1, "ABCD"[(r + q) % 4]));
      records.SetString("P" + std::to_string(q), (r + q) % 4 == 0 ? "1.5" : "0");
    }
    records.Post();
  }
  // Opened first here, so that the engine's shared parts are made by this
  // thread and not by a workstation's thread that ends before the program.
  TScriptedPrompts prompts;
  TDbConnection conn;
  ASSERT_TRUE(OpenAndUpgradeDatabase(conn, Server->Uri("t1"), TDbLogin{}, prompts));
  std::latch listed(2);
  std::string said[2];
  auto workstation = [&](int w) {
    TScriptedPrompts prompts;
    TDbConnection conn;
    if (!OpenAndUpgradeDatabase(conn, Server->Uri("t1"), TDbLogin{}, prompts)) return;
    TDbLiveQuery list(conn);
    OpenTestSetList(list);
    listed.arrive_and_wait();
    try {
      SaveTestSet(conn, list, "Saved twice", {records, kQuestions, "Unit 2", "", 0, {2026, 12, 17}});
      said[w] = "saved";
    } catch (const EUserError &e) {
      said[w] = e.what();
    }
  };
  std::thread a(workstation, 0), b(workstation, 1);
  a.join();
  b.join();
  EXPECT_TRUE((said[0] == "saved") != (said[1] == "saved")) << said[0] << "\n" << said[1];
  EXPECT_TRUE(Has(said[0] + said[1], "the name is already taken")) << said[0] << "\n" << said[1];
  EXPECT_EQ(Server->Rows("select count(*), sum((select count(*) from datadetail d where d.dsid = s.dsid)) from "
                         "datasets s where dsname = 'Saved twice'"),
            "1|2000\n");
  // Loaded back, the records are the ones saved, answers and points.
  TMemTable loaded;
  recordTable(loaded);
  const int64_t dsid = std::stoll(Server->Rows("select dsid from datasets where dsname = 'Saved twice'"));
  ASSERT_EQ(LoadTestSet(conn, dsid, loaded, kQuestions), kStudents);
  for (int r = 0; r < kStudents; r += 37)
    for (const std::string field : {"IDNo", "Q3", "P3", "Q10", "P10"})
      EXPECT_EQ(loaded.StringAt(r, field), records.StringAt(r, field)) << r << " " << field;
}

TEST_F(SharedStore, ATeacherCannotReachAnotherTeachersSets) {
  ASSERT_EQ(As("t1", {"testset", "import", SetFile("Secret marks")}).Status, 0);
  EXPECT_TRUE(Has(As("t1", {"testset", "list"}).Out, "Secret marks"));
  EXPECT_FALSE(Has(As("t2", {"testset", "list"}).Out, "Secret marks"));
  EXPECT_TRUE(Has(As("admin1", {"testset", "list"}).Out, "Secret marks"));
  const TCliResult exported = As("t2", {"testset", "export", "Secret marks", "--out", Folder.File("x.tsf")});
  EXPECT_NE(exported.Status, 0);
  EXPECT_TRUE(Has(exported.Err, "no test set named \"Secret marks\"")) << exported.Err;
  EXPECT_FALSE(std::filesystem::exists(Folder.File("x.tsf")));
  const TCliResult audit = As("t2", {"testset", "audit", "Secret marks"});
  EXPECT_NE(audit.Status, 0);
  // The administrator reads it whole.
  ASSERT_EQ(As("admin1", {"testset", "export", "Secret marks", "--out", Folder.File("x.tsf")}).Status, 0);
  EXPECT_EQ(ReadFileBytes(Folder.File("x.tsf")), ReadFileBytes(Folder.File("Secret marks.tsf")));
}

TEST_F(SharedStore, RefusedChangesSayWhyAndChangeNothing) {
  ASSERT_EQ(As("t1", {"profile", "import", (WriteExchangeFile(Folder.File("p.pff"), ProfileLines("Kept")),
                                              Folder.File("p.pff"))})
                .Status,
            0);
  ASSERT_EQ(As("t1", {"testset", "import", SetFile("Kept set")}).Status, 0);
  const std::string before = Server->Rows("select pftestname, (select count(*) from master m where m.pmprofile = "
                                          "p.pfno) from profiles p where pfname = 'Kept'");
  TDbConnection conn;
  conn.SetPath(Server->Uri("t2"));
  ASSERT_TRUE(conn.Open(TDbLogin{})) << conn.LastError();
  TDbLiveQuery profiles(conn);
  profiles.Open("Profiles", "", "PFName");
  ASSERT_TRUE(profiles.Locate("PFName", "Kept")); // every teacher reads every profile
  const int64_t pfNo = profiles.AsInteger("PFNo");
  const std::string dsid = Server->Rows("select dsid from datasets where dsname = 'Kept set'");
  struct TCase {
    const char *What;
    std::function<void()> Try;
    const char *Said;
  } cases[] = {
      {"edit another's profile",
       [&] {
         profiles.Edit();
         profiles.SetString("PFTestName", "Changed");
         profiles.Post();
       },
       "belongs to another teacher"},
      {"delete another's profile", [&] { profiles.Delete(); }, "belongs to another teacher"},
      {"add to another's answer key",
       [&] {
         TDbQuery q(conn);
         q.SetSql("insert into Master (PMProfile, PMQuestion, PMValue) values (:pPF, 2, 'B')");
         q.ParamInteger("pPF", pfNo);
         q.ExecSql();
       },
       "refused this for your user"},
      {"add rows to another's set",
       [&] {
         TDbQuery q(conn);
         q.SetSql("insert into DataDetail (DDID, DSID, DDQuestion, DDValue) values (1, :pDS, 1, 'A')");
         q.ParamInteger("pDS", std::stoll(dsid));
         q.ExecSql();
       },
       "refused this for your user"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.What);
    profiles.Cancel();
    try {
      InTransaction(conn, c.Try);
      ADD_FAILURE() << "not refused";
    } catch (const EDbError &e) {
      EXPECT_TRUE(Has(e.what(), c.Said)) << e.what();
    }
  }
  EXPECT_EQ(Server->Rows("select pftestname, (select count(*) from master m where m.pmprofile = p.pfno) from "
                         "profiles p where pfname = 'Kept'"),
            before);
  EXPECT_EQ(Server->Rows("select count(*) from datadetail where dsid = " + dsid), "15\n");
  // A teacher may not set the store up or add users: the server's reason, a failing exit.
  const TCliResult grant = As("t2", {"db", "grant", "t3"});
  EXPECT_NE(grant.Status, 0);
  EXPECT_TRUE(Has(grant.Err, "refused this for your user") && Has(grant.Err, "42501")) << grant.Err;
}

TEST_F(SharedStore, AProfileImportedByOneTeacherIsListedByTheOther) {
  WriteExchangeFile(Folder.File("in.pff"), ProfileLines("Department fractions"));
  ASSERT_EQ(As("t1", {"profile", "import", Folder.File("in.pff")}).Status, 0);
  EXPECT_TRUE(Has(As("t2", {"profile", "list"}).Out, "Department fractions"));
  ASSERT_EQ(As("t2", {"profile", "export", "Department fractions", "--out", Folder.File("out.pff")}).Status, 0);
  // Names are unique per owner: the other teacher may keep one of the same name.
  EXPECT_EQ(As("t2", {"profile", "import", Folder.File("out.pff")}).Status, 0);
  EXPECT_EQ(Server->Rows("select owner from profiles where pfname = 'Department fractions' order by owner"),
            "t1\nt2\n");
}

TEST_F(SharedStore, TheProfileListIsReadFreshEachTimeItOpens) {
  TScriptedPrompts prompts;
  TDbConnection conn;
  ASSERT_TRUE(OpenAndUpgradeDatabase(conn, Server->Uri("t2"), TDbLogin{}, prompts));
  TDbLiveQuery list(conn);
  OpenProfileList(list); // as the wizard does once, when it starts
  auto listed = [&](const std::string &name) {
    TProfilesDialog dialog(conn, list, prompts, true);
    dialog.Show();
    return list.Locate("PFName", name);
  };
  EXPECT_FALSE(listed("Saved meanwhile"));
  WriteExchangeFile(Folder.File("in.pff"), ProfileLines("Saved meanwhile"));
  ASSERT_EQ(As("t1", {"profile", "import", Folder.File("in.pff")}).Status, 0);
  EXPECT_TRUE(listed("Saved meanwhile"));
}

TEST_F(SharedStore, CopyMovesALocalDatabaseOnceOnly) {
  const std::string local = Folder.File("DataDB.add");
  WriteExchangeFile(Folder.File("in.pff"), ProfileLines("Local profile"));
  ASSERT_EQ(RunCli({"profile", "import", Folder.File("in.pff"), "--db", local}, Folder.Path()).Status, 0);
  for (const char *name : {"Local 1", "Local 2"})
    ASSERT_EQ(RunCli({"testset", "import", SetFile(name, 20), "--db", local}, Folder.Path()).Status, 0);
  const TCliResult first = As("t2", {"db", "copy", "--from", local});
  EXPECT_EQ(first.Status, 0) << first.Err;
  EXPECT_TRUE(Has(first.Out, "copied 1 profiles and 2 test sets; skipped 0")) << first.Out;
  const TCliResult second = As("t2", {"db", "copy", "--from", local});
  EXPECT_EQ(second.Status, 0) << second.Err;
  EXPECT_TRUE(Has(second.Out, "skipped the test set \"Local 2\"")) << second.Out;
  EXPECT_TRUE(Has(second.Out, "copied 0 profiles and 0 test sets; skipped 3")) << second.Out;
  EXPECT_EQ(Server->Rows("select count(*) from datasets where dsname like 'Local _' and owner = 't2'"), "2\n");
  ASSERT_EQ(As("t2", {"testset", "export", "Local 2", "--out", Folder.File("back.tsf")}).Status, 0);
  EXPECT_EQ(ReadFileBytes(Folder.File("back.tsf")), ReadFileBytes(Folder.File("Local 2.tsf")));
}

TEST_F(SharedStore, APasswordIsNeverAskedForNorShown) {
  struct TCase {
    std::string Uri;
  } cases[] = {{Server->Uri("locked")}, {"postgresql://t1:Sesame99@/school?host=" + Server->Folder()}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Uri);
    const TCliResult r = RunCli({"testset", "list", "--db", c.Uri}, Folder.Path());
    EXPECT_NE(r.Status, 0);
    EXPECT_TRUE(Has(r.Err, "~/.pgpass") && Has(r.Err, "PGPASSFILE")) << r.Err;
    EXPECT_FALSE(Has(r.Err + r.Out, "Sesame99"));
  }
}
