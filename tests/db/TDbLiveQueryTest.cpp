/*
 * Tests TDbLiveQuery, an editable list over one table opened by table name, filter and sort
 * column. Rows are appended, edited and deleted through it and must reach the table; Cancel must
 * drop an edit; Refresh must re-read the rows. MakeProfiles lays down three rows. Names walks from
 * First to Eof collecting PFName, so each call also moves the cursor.
 */
#include "TDbLiveQuery.h"
#include "TempDb.h"

namespace {
void MakeProfiles(TTempDb &db) {
  db.Exec("create table Profiles (PFNo integer, PFName char(60), PFSounds Logical)");
  db.Exec("insert into Profiles values (1, 'Zeta', 1)");
  db.Exec("insert into Profiles values (2, 'alpha', 0)");
  db.Exec("insert into Profiles values (7, 'Beta', 0)");
}

std::vector<std::string> Names(TDbLiveQuery &list) {
  std::vector<std::string> out;
  for (list.First(); !list.Eof(); list.Next()) out.push_back(list.AsString("PFName"));
  return out;
}
} // namespace

TEST(TDbLiveQuery, ListsInOrderAndLocatesExactly) {
  TTempDb db;
  MakeProfiles(db);
  TDbLiveQuery list(db.Conn);
  list.Open("Profiles", "", "PFName");
  EXPECT_EQ(list.RecordCount(), 3);
  // The sort puts "Beta" and "Zeta" before "alpha", so upper-case names come before lower-case
  // ones.
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Beta", "Zeta", "alpha"}));
  EXPECT_EQ(list.FieldCount(), 3); // the row id stays hidden
  // Locate compares exactly, so "ALPHA" is not found. An integer column can be located with its
  // value written as text, "7".
  EXPECT_FALSE(list.Locate("PFName", "ALPHA"));
  ASSERT_TRUE(list.Locate("PFName", "alpha"));
  EXPECT_EQ(list.AsInteger("PFNo"), 2);
  ASSERT_TRUE(list.Locate("PFNo", "7"));
  EXPECT_EQ(list.AsString("PFName"), "Beta");
}

TEST(TDbLiveQuery, AppendEditAndDeleteReachTheTable) {
  TTempDb db;
  MakeProfiles(db);
  TDbLiveQuery list(db.Conn);
  list.Open("Profiles", "", "PFName");
  list.Append();
  list.SetInteger("PFNo", 8);
  list.SetString("PFName", "New");
  list.SetBoolean("PFSounds", true);
  list.Post();
  // After Post the appended row is the current one, and its boolean reads as "True".
  EXPECT_EQ(list.AsInteger("PFNo"), 8); // the posted row stays current
  EXPECT_EQ(list.AsString("PFSounds"), "True");
  EXPECT_EQ(db.Scalar("select PFName from Profiles where PFNo = 8"), "New");

  ASSERT_TRUE(list.Locate("PFName", "Zeta"));
  list.Edit();
  list.SetString("PFName", "Zeta 2");
  EXPECT_EQ(list.AsString("PFName"), "Zeta 2"); // the edit buffer is read while editing
  // Moving to another row posts the pending edit to the table.
  list.Next();                                  // moving posts the edit
  EXPECT_EQ(db.Scalar("select PFName from Profiles where PFNo = 1"), "Zeta 2");

  ASSERT_TRUE(list.Locate("PFNo", "2"));
  list.Delete();
  // After the append there were four rows, so three remain once the delete reaches the table.
  // RecordCount follows the delete at once.
  EXPECT_EQ(db.Scalar("select count(*) from Profiles"), "3");
  EXPECT_EQ(list.RecordCount(), 3);
  // Refresh re-reads the table: "alpha" is gone and "New" takes its place in the sort order.
  list.Refresh();
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Beta", "New", "Zeta 2"}));
}

TEST(TDbLiveQuery, CancelDropsTheEditAndDeletingTheLastRowEmptiesTheList) {
  TTempDb db;
  MakeProfiles(db);
  TDbLiveQuery list(db.Conn);
  list.Open("Profiles", "PFNo = 7", "");
  ASSERT_EQ(list.RecordCount(), 1);
  list.Edit();
  list.SetString("PFName", "changed");
  // Cancel throws away the edit buffer, so the stored name reads back.
  list.Cancel();
  EXPECT_EQ(list.AsString("PFName"), "Beta");
  list.Delete();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_TRUE(list.Eof());
  // Deleting from an empty list throws EDbError, and the table still holds its other two rows.
  EXPECT_THROW(list.Delete(), EDbError);
  EXPECT_EQ(db.Scalar("select count(*) from Profiles"), "2");
}

TEST(TDbLiveQuery, AFilteredListShowsOnlyItsRows) {
  TTempDb db;
  db.Exec("create table DataSets (DSID integer, DSType char(5), DSName char(30))");
  db.Exec("insert into DataSets values (1, 'TEST', 'a'), (2, 'OTHER', 'b'), (3, 'TEST', 'c')");
  TDbLiveQuery list(db.Conn);
  // The filter is a where clause in SQL text; without a sort column, only the count is checked.
  list.Open("DataSets", "DSType = 'TEST'");
  EXPECT_EQ(list.RecordCount(), 2);
}
