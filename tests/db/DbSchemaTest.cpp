/*
 * Exercises AlterColumnType and AddColumns on a temporary SQLite database built through TTempDb. A
 * column type change must keep every row, value and index and must leave no Points_rebuild table
 * behind. A change that fails at any step must leave the table with its old width and data. A list
 * of added columns must go in together or not at all.
 */
#include "DbSchema.h"
#include "TempDb.h"

TEST(DbSchema, AColumnTypeChangeKeepsEveryRowAndIndex) {
  TTempDb db;
  db.Exec("create table Points (PVProfile integer, PVQuestion integer, PVValue integer)");
  db.Exec("create index PointsProfile on Points (PVProfile)");
  db.Exec("insert into Points values (1, 1, 3), (1, 2, -4), (2, 1, NULL)");
  // The column is named "pvvalue" here although it was declared as PVValue, so the lookup ignores
  // case. After the change to Double, 3 and -4 read back as reals ("3.0;-4.0"). group_concat skips
  // the NULL row, so count(*) is what shows that row was kept.
  AlterColumnType(db.Conn, "Points", "pvvalue", "Double");
  auto cols = db.Conn.TableColumns("Points");
  ASSERT_EQ(cols.size(), 3u);
  EXPECT_EQ(cols[2].Type, TDbFieldType::Double);
  EXPECT_EQ(db.Scalar("select group_concat(PVValue, ';') from Points"), "3.0;-4.0");
  EXPECT_EQ(db.Scalar("select typeof(PVValue) from Points where PVQuestion = 2"), "real");
  EXPECT_EQ(db.Scalar("select count(*) from Points"), "3");
  EXPECT_EQ(db.Scalar("select count(*) from sqlite_master where name = 'PointsProfile'"), "1");
  EXPECT_FALSE(db.Conn.HasTable("Points_rebuild"));
}

TEST(DbSchema, AFailedChangeLeavesTheTableAsItWas) {
  TTempDb db;
  db.Exec("create table Groups (PGProfile integer, PGDesc char(20))");
  db.Exec("insert into Groups values (1, 'Overall Group')");
  // The view makes the last step (the rename) fail, after the old table was dropped.
  db.Exec("create view GroupNames as select PGDesc from Groups");
  // Both the failed rename and the unknown column must throw EDbError. The checks that follow show
  // that PGDesc keeps width 20 and its value afterwards.
  EXPECT_THROW(AlterColumnType(db.Conn, "Groups", "PGDesc", "CHAR(60)"), EDbError);
  EXPECT_THROW(AlterColumnType(db.Conn, "Groups", "NoSuchColumn", "CHAR(60)"), EDbError);
  EXPECT_EQ(db.Conn.TableColumns("Groups").at(1).Width, 20);
  EXPECT_EQ(db.Scalar("select PGDesc from Groups"), "Overall Group");
}

TEST(DbSchema, AddedColumnsComeTogetherOrNotAtAll) {
  TTempDb db;
  db.Exec("create table Profiles (PFNo integer, OddLbls char(10))");
  AddColumns(db.Conn, "Profiles", {"PFPrintScan Logical", "PFPrintScanTo CHAR(255)"});
  EXPECT_EQ(db.Conn.TableColumns("Profiles").size(), 4u);
  // The second column exists already: the first is not left behind.
  EXPECT_THROW(AddColumns(db.Conn, "Profiles", {"EvenLbls CHAR(10)", "OddLbls CHAR(10)"}), EDbError);
  EXPECT_EQ(db.Conn.TableColumns("Profiles").size(), 4u);
}
