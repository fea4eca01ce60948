/*
 * Checks the database upgrade against tables built in an older layout. Most tests make those
 * tables with MakeOldBaseTables, run UpgradeDatabase with scripted prompts, and then inspect
 * column types, widths, names and row values through the connection. An empty Messages() list
 * shows that every change ran without an error box, and the full sqlite_master text from Schema
 * shows whether a second run changed anything. The last tests cover making the base tables in a
 * new file and the numbering helpers, which return one above the largest stored number, or 1 for
 * an empty table.
 */
#include "TScriptedPrompts.h"
#include "TempDb.h"
#include "uBaseTables.h"
#include "uDBUpdateOv.h"
#include "uStoreNumbers.h"

namespace {
using Strings = std::vector<std::string>;

// The base tables as an old release shipped them: integer point values, no
// penalties, narrow group descriptions, none of the later profile columns.
void MakeOldBaseTables(TTempDb &db, const std::string &groupDesc = "char(30)") {
  // Thirteen columns here; the upgrade must append PFPrintScan, PFPrintScanTo, OddLbls and
  // EvenLbls, which gives the 17 counted in OnlyTheMissingColumnsAreAdded.
  db.Exec("create table Profiles (PFNo integer, PFName char(40), PFTestName char(40), PFTestID char(20),"
          " PFFormNo char(10), PFRelQuest integer, PFSounds Logical, PFDefExpFmt integer,"
          " PFLastSaveDir char(200), PFUseQuotes Logical, PFUseStdNames Logical, PFNamesFile char(200),"
          " PFUseLeadingZeros Logical)");
  db.Exec("create table Master (PMProfile integer, PMQuestion integer, PMValue char(1))");
  // Integer PVValue and no PVPenalty are the two things the Points steps change.
  db.Exec("create table Points (PVProfile integer, PVQuestion integer, PVValue integer)");
  // The default char(30) is below 60, so the widening applies;
  // GroupDescriptionsAreWidenedOnlyBelowSixty passes other declarations.
  db.Exec("create table Groups (PGProfile integer, PGGroupNo integer, PGDesc " + groupDesc + ")");
  db.Exec("create table GroupQ (PGQProfile integer, PGQQuestion integer, PGQGroups char(250))");
  db.Exec("insert into Profiles (PFNo, PFName, PFSounds) values (1, 'Algebra', 1)");
  // A positive, a negative and a zero value must come back as real 3.0, -4.0 and 0.0 after the
  // type change.
  db.Exec("insert into Points values (1, 1, 3), (1, 2, -4), (1, 3, 0)");
  db.Exec("insert into Groups values (1, 1, 'Overall Group')");
}

// Names come in the order TableColumns reports them, so comparisons also check that new columns
// were appended at the end.
Strings ColumnNames(TTempDb &db, const std::string &table) {
  Strings out;
  for (const auto &c : db.Conn.TableColumns(table)) out.push_back(c.Name);
  return out;
}

// On a missing column this records a failure that does not stop the test and returns a default
// TDbColumn, so the checks after it still run.
TDbColumn Column(TTempDb &db, const std::string &table, const std::string &name) {
  for (const auto &c : db.Conn.TableColumns(table))
    if (c.Name == name) return c;
  ADD_FAILURE() << table << "." << name << " missing";
  return {};
}

// Joins every CREATE statement in sqlite_master into one string; any added, dropped or altered
// object changes it.
std::string Schema(TTempDb &db) { return db.Scalar("select group_concat(sql, ';') from sqlite_master"); }
} // namespace

TEST(UpgradeDatabase, AnOldDatabaseGetsEveryChangeAndKeepsItsRows) {
  TTempDb db;
  MakeOldBaseTables(db);
  TScriptedPrompts prompts;
  UpgradeDatabase(db.Conn, prompts);
  EXPECT_EQ(prompts.Messages(), Strings{});

  EXPECT_EQ(Column(db, "Points", "PVValue").Type, TDbFieldType::Double);
  EXPECT_EQ(db.Scalar("select group_concat(PVValue, ';') from Points"), "3.0;-4.0;0.0");
  // typeof shows that the stored values were converted, not just the declared column type.
  EXPECT_EQ(db.Scalar("select group_concat(typeof(PVValue)) from Points"), "real,real,real");
  EXPECT_EQ(ColumnNames(db, "Points"), (Strings{"PVProfile", "PVQuestion", "PVValue", "PVPenalty"}));
  // The char(30) description is widened to 60 without losing its text.
  EXPECT_EQ(Column(db, "Groups", "PGDesc").Width, 60);
  EXPECT_EQ(db.Scalar("select PGDesc from Groups"), "Overall Group");
  Strings profile = ColumnNames(db, "Profiles");
  EXPECT_EQ(Strings(profile.end() - 4, profile.end()),
            (Strings{"PFPrintScan", "PFPrintScanTo", "OddLbls", "EvenLbls"}));
  EXPECT_EQ(Column(db, "Profiles", "PFPrintScanTo").Width, 255);
  EXPECT_EQ(Column(db, "Profiles", "OddLbls").Width, 10);
  EXPECT_EQ(db.Scalar("select PFName || PFSounds from Profiles"), "Algebra1");
  EXPECT_EQ(ColumnNames(db, "DataSets"),
            (Strings{"DSID", "DSType", "DSName", "PFNo", "DSNumQuest", "DSModifyDate", "DSTestName", "DSTestID"}));
  EXPECT_EQ(ColumnNames(db, "DataDetail"),
            (Strings{"DDID", "DSID", "DDQuestion", "DDValue", "DDRecNo", "DDStdID", "DDPoints", "DDComment"}));
  EXPECT_EQ(Column(db, "DataDetail", "DDComment").Type, TDbFieldType::Memo);

  // A second start finds nothing to do.
  std::string before = Schema(db);
  UpgradeDatabase(db.Conn, prompts);
  EXPECT_EQ(prompts.Messages(), Strings{});
  EXPECT_EQ(Schema(db), before);
}

TEST(UpgradeDatabase, OnlyTheMissingColumnsAreAdded) {
  TTempDb db;
  MakeOldBaseTables(db);
  // With PFPrintScan and PFPrintScanTo already present, only OddLbls and EvenLbls are added: 13 +
  // 2 + 2 = 17 columns.
  db.Exec("alter table Profiles add column PFPrintScan Logical");
  db.Exec("alter table Profiles add column PFPrintScanTo char(100)");
  db.Exec("create table DataSets (DSID integer, DSType char(5))");
  db.Exec("create table DataDetail (DDID integer, DSID integer, DDValue char(10))");
  db.Exec("insert into DataDetail values (1, 1, 'A')");
  TScriptedPrompts prompts;
  UpgradeDatabase(db.Conn, prompts);
  EXPECT_EQ(prompts.Messages(), Strings{});
  Strings profile = ColumnNames(db, "Profiles");
  EXPECT_EQ(profile.size(), 17u);
  // An existing PFPrintScanTo keeps width 100 rather than the 255 that a new column gets.
  EXPECT_EQ(Column(db, "Profiles", "PFPrintScanTo").Width, 100); // left as it was
  // An existing DataDetail gets only DDComment appended, and its row survives.
  EXPECT_EQ(ColumnNames(db, "DataDetail"), (Strings{"DDID", "DSID", "DDValue", "DDComment"}));
  EXPECT_EQ(ColumnNames(db, "DataSets").size(), 2u); // an existing DataSets is not touched
  EXPECT_EQ(db.Scalar("select DDValue from DataDetail"), "A");
}

// A start that failed between the two test set tables left DataSets alone.
TEST(UpgradeDatabase, ADataSetsTableWithoutDetailsGetsItsDetailTable) {
  TTempDb db;
  MakeOldBaseTables(db);
  db.Exec("create table DataSets (DSID integer, DSType char(5))");
  TScriptedPrompts prompts;
  UpgradeDatabase(db.Conn, prompts);
  EXPECT_EQ(prompts.Messages(), Strings{});
  EXPECT_EQ(ColumnNames(db, "DataDetail"),
            (Strings{"DDID", "DSID", "DDQuestion", "DDValue", "DDRecNo", "DDStdID", "DDPoints", "DDComment"}));
}

TEST(UpgradeDatabase, GroupDescriptionsAreWidenedOnlyBelowSixty) {
  struct {
    const char *Decl;
    int Width;
  } cases[] = {{"char(59)", 60}, {"char(60)", 60}, {"char(80)", 80}, {"Memo", -1}};
  for (const auto &c : cases) {
    TTempDb db;
    MakeOldBaseTables(db, c.Decl);
    TScriptedPrompts prompts;
    UpgradeDatabase(db.Conn, prompts);
    EXPECT_EQ(Column(db, "Groups", "PGDesc").Width, c.Width) << c.Decl;
    EXPECT_EQ(db.Scalar("select PGDesc from Groups"), "Overall Group");
  }
}

TEST(UpgradeDatabase, AFailedChangeShowsItsMessageAndTheOthersStillRun) {
  // Views answer the probes like tables but refuse every change.
  TTempDb db;
  MakeOldBaseTables(db);
  // Renaming each table and putting a view of the old name in its place makes the Points and
  // Profiles changes fail, while Groups and the test set tables are still changed.
  db.Exec("alter table Points rename to PointsData");
  db.Exec("create view Points as select * from PointsData");
  db.Exec("alter table Profiles rename to ProfilesData");
  db.Exec("create view Profiles as select * from ProfilesData");
  TScriptedPrompts prompts;
  UpgradeDatabase(db.Conn, prompts);
  // Two failures come from Points (value type, penalty) and two from Profiles (print scan, answer
  // labels), in that order, each shown as an error.
  EXPECT_EQ(prompts.Messages(), (Strings{UpgradeMessages::PointValue, UpgradeMessages::Penalty,
                                         UpgradeMessages::PrintScan, UpgradeMessages::AnswerLabels}));
  for (const auto &r : prompts.Records()) EXPECT_EQ(r.Kind, TMsgKind::Error);
  // The steps after the failures still ran: the group width was changed and DataSets was created,
  // and the rows under the view are kept.
  EXPECT_EQ(Column(db, "Groups", "PGDesc").Width, 60);
  EXPECT_TRUE(db.Conn.HasTable("DataSets"));
  EXPECT_EQ(db.Scalar("select count(*) from PointsData"), "3");
}

TEST(UpgradeDatabase, AMissingBaseTableEndsTheUpgradeWithTheStoresError) {
  TTempDb db;
  MakeOldBaseTables(db);
  db.Exec("drop table Groups");
  TScriptedPrompts prompts;
  // The Groups step raises EDbError instead of showing a message, which ends the whole upgrade.
  EXPECT_THROW(UpgradeDatabase(db.Conn, prompts), EDbError);
  // The Points conversion comes before the Groups step and DataSets comes after it, so this run is
  // left half done.
  EXPECT_EQ(Column(db, "Points", "PVValue").Type, TDbFieldType::Double); // the steps before it ran
  EXPECT_FALSE(db.Conn.HasTable("DataSets"));                            // the steps after it did not
}

TEST(UpgradeDatabase, DoesNothingWithoutAnOpenConnection) {
  TDbConnection conn;
  TScriptedPrompts prompts;
  // A connection that was never opened produces neither an exception nor any prompt.
  EXPECT_NO_THROW(UpgradeDatabase(conn, prompts));
  EXPECT_TRUE(prompts.Records().empty());
}

TEST(BaseTables, ANewFileGetsTheCurrentLayout) {
  TTempDb db;
  // The first call creates the tables and returns true; the second finds them and returns false.
  ASSERT_TRUE(CreateBaseTablesWhenNew(db.Conn));
  EXPECT_FALSE(CreateBaseTablesWhenNew(db.Conn));
  EXPECT_GE(Column(db, "GroupQ", "PGQGroups").Width, 1500);
  EXPECT_GE(Column(db, "Master", "PMValue").Width, 1);
  std::string before = Schema(db);
  TScriptedPrompts prompts;
  UpgradeDatabase(db.Conn, prompts);
  EXPECT_EQ(prompts.Messages(), Strings{});
  EXPECT_TRUE(db.Conn.HasTable("DataDetail"));
  // The upgrade may only append to a fresh file's schema: the text from before must stay as its
  // prefix.
  EXPECT_EQ(Schema(db).substr(0, before.size()), before); // only the test set tables were added
}

TEST(BaseTables, AreNotCreatedBesideAnyExistingOne) {
  TTempDb db;
  // A lower-case groupq is enough for the base tables to count as present, so table names are
  // matched without regard to case.
  db.Exec("create table groupq (x integer)");
  EXPECT_FALSE(CreateBaseTablesWhenNew(db.Conn));
  EXPECT_FALSE(db.Conn.HasTable("Profiles"));
}

TEST(StoreNumbers, OneAboveTheLargestAndOneForAnEmptyTable) {
  TTempDb db;
  ASSERT_TRUE(CreateBaseTablesWhenNew(db.Conn));
  TScriptedPrompts prompts;
  UpgradeDatabase(db.Conn, prompts);
  EXPECT_EQ(NextProfileNo(db.Conn), 1);
  EXPECT_EQ(NextTestSetId(db.Conn), 1);
  EXPECT_EQ(NextDetailRowId(db.Conn), 1);
  db.Exec("insert into Profiles (PFNo) values (1), (2), (7)");
  db.Exec("insert into DataSets (DSID, DSType) values (1, 'TEST'), (2, 'TEST'), (7, 'OTHER')");
  // DDIDs inserted out of order still give max + 1 = 8, and the OTHER set with DSID 7 counts
  // toward the next test set number.
  db.Exec("insert into DataDetail (DDID) values (7), (2), (1)");
  EXPECT_EQ(NextProfileNo(db.Conn), 8);
  EXPECT_EQ(NextTestSetId(db.Conn), 8); // over every type of set
  EXPECT_EQ(NextDetailRowId(db.Conn), 8);
}
