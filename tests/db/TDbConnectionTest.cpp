/*
 * Tests TDbConnection against temporary SQLite files. It covers opening, listing user tables,
 * case-free table lookup, and reading declared column types and widths. It checks that a file that
 * is not a database, or one in a missing folder, fails to open. It checks that saves are refused
 * once the opened file has been deleted or replaced, and that a lock held too long by another
 * connection is reported. DeclaredFieldType and DeclaredWidth are checked on their own against
 * declaration strings.
 */
#include "TempDb.h"

#include <filesystem>
#include <fstream>
#include <functional>

TEST(TDbConnection, OpensCreatesAndListsUserTablesOnly) {
  TTempDb db;
  EXPECT_TRUE(db.Conn.Connected());
  db.Exec("create table Profiles (PFNo integer)");
  db.Exec("create index ProfilesNo on Profiles (PFNo)");
  // The index ProfilesNo is not listed: only tables count. HasTable matches the name in any letter
  // case.
  EXPECT_EQ(db.Conn.TableNames(), std::vector<std::string>{"Profiles"});
  EXPECT_TRUE(db.Conn.HasTable("PROFILES"));
  EXPECT_TRUE(db.Conn.HasTable("profiles"));
  EXPECT_FALSE(db.Conn.HasTable("DataSets"));
  db.Conn.Close();
  EXPECT_FALSE(db.Conn.Connected());
  // Once the connection is closed, listing tables throws EDbError; it does not return an empty
  // list.
  EXPECT_THROW(db.Conn.TableNames(), EDbError);
}

TEST(TDbConnection, AFileThatIsNoDatabaseDoesNotOpen) {
  TTempFolder folder;
  std::string path = folder.File("DataDB.add");
  std::ofstream(path) << "this is not a database file, it only has the name of one............................";
  TDbConnection conn;
  conn.SetPath(path);
  // A file with the right name but no database inside makes Open return false, leave the
  // connection closed and fill LastError. Open does not throw.
  EXPECT_FALSE(conn.Open(TDbLogin{}));
  EXPECT_FALSE(conn.Connected());
  EXPECT_FALSE(conn.LastError().empty());
}

TEST(TDbConnection, AMissingFolderDoesNotOpen) {
  TTempFolder folder;
  TDbConnection conn;
  // Open does not create the missing folders; it fails and sets LastError.
  conn.SetPath(folder.File("no/such/folder/DataDB.add"));
  EXPECT_FALSE(conn.Open(TDbLogin{}));
  EXPECT_FALSE(conn.LastError().empty());
}

TEST(TDbConnection, TableColumnsTellDeclaredTypesAndWidths) {
  TTempDb db;
  // The expected kinds are: char to Text, Logical to Boolean, Text to Memo, Numeric to Numeric and
  // blob to Blob. The width is the first number in the parentheses, so char(30) gives 30 and
  // Numeric(10,2) gives 10. A declaration without parentheses gives -1, and a missing table gives
  // an empty column list.
  db.Exec("create table T (A integer, B char(30), C Double, D Logical, E Date, F Text, G Numeric(10,2), H blob)");
  auto cols = db.Conn.TableColumns("T");
  ASSERT_EQ(cols.size(), 8u);
  std::vector<TDbFieldType> types;
  for (const auto &c : cols) types.push_back(c.Type);
  EXPECT_EQ(types, (std::vector<TDbFieldType>{TDbFieldType::Integer, TDbFieldType::Text, TDbFieldType::Double,
                                              TDbFieldType::Boolean, TDbFieldType::Date, TDbFieldType::Memo,
                                              TDbFieldType::Numeric, TDbFieldType::Blob}));
  EXPECT_EQ(cols[1].Width, 30);
  EXPECT_EQ(cols[6].Width, 10);
  EXPECT_EQ(cols[0].Width, -1);
  EXPECT_TRUE(db.Conn.TableColumns("Missing").empty());
}

TEST(DeclaredType, ReadsTheKindsTheProgramTellsApart) {
  struct {
    const char *Decl;
    TDbFieldType Type;
    int Width;
  } cases[] = {
      {"INTEGER", TDbFieldType::Integer, -1}, {"Short int", TDbFieldType::Integer, -1},
      {"CHAR(60)", TDbFieldType::Text, 60},   {"varchar( 255 )", TDbFieldType::Text, 255},
      {"character", TDbFieldType::Text, -1},  {"real", TDbFieldType::Double, -1},
      {"float", TDbFieldType::Double, -1},    {"Memo", TDbFieldType::Memo, -1},
      {"Logical", TDbFieldType::Boolean, -1}, {"boolean", TDbFieldType::Boolean, -1},
      {"Date", TDbFieldType::Date, -1},       {"Money", TDbFieldType::Numeric, -1},
      {"", TDbFieldType::Unknown, -1},        {"char(x)", TDbFieldType::Text, -1},
  };
  // The matching ignores case and spacing inside the parentheses. "Short int" reads as Integer,
  // "character" as Text with no width and "Money" as Numeric. An empty declaration gives Unknown,
  // and "char(x)" is Text with width -1 because no number can be read.
  for (const auto &c : cases) {
    EXPECT_EQ(DeclaredFieldType(c.Decl), c.Type) << c.Decl;
    EXPECT_EQ(DeclaredWidth(c.Decl), c.Width) << c.Decl;
  }
}

// A file deleted, moved away or replaced under a running program: the rows
// would go to a file no one sees again, so nothing more is reported as saved,
// whether the change came before a save or during one.
TEST(TDbConnection, NothingIsSavedOnceTheFileIsNoLongerTheOneOpened) {
  const auto deleteIt = [](const std::string &path) { std::filesystem::remove(path); };
  // The copy is renamed over the original, so the path shows the same contents but is now a
  // different file from the one the connection opened.
  const auto replaceIt = [](const std::string &path) {
    std::filesystem::copy_file(path, path + ".new");
    std::filesystem::rename(path + ".new", path);
  };
  struct Case {
    const char *name;
    std::function<void(const std::string &)> change;
    bool duringSave;
    const char *said;
  } cases[] = {{"deleted", deleteIt, false, "deleted or moved"},
               {"replaced", replaceIt, false, "replaced by another file"},
               {"replaced during a save", replaceIt, true, "replaced by another file"}};
  for (const auto &c : cases) {
    TTempDb db;
    const std::string path = db.Conn.Path();
    db.Exec("create table T (A integer)");
    db.Exec("insert into T values (1)");
    try {
      if (c.duringSave) {
        // Here the file changes inside an open transaction, after row 2 was written, so the commit
        // at the end of the transaction is what must be refused.
        InTransaction(db.Conn, [&] {
          db.Exec("insert into T values (2)");
          c.change(path);
        });
      } else {
        c.change(path);
        db.Exec("insert into T values (2)");
      }
      ADD_FAILURE() << c.name << ": reported as saved";
    } catch (const EDbError &e) {
      const std::string said = e.what();
      // rfind with a start position of 0 only matches at the front, so this checks that the
      // message begins with this text.
      EXPECT_EQ(said.rfind("Nothing was saved: the database \"" + path + "\" was " + c.said, 0), 0u) << said;
    }
    // After the first refusal, later transactions on the same connection are refused too.
    EXPECT_THROW(InTransaction(db.Conn, [&] { db.Exec("insert into T values (3)"); }), EDbError) << c.name;
    // Only the replaced cases leave a file at the path. A fresh connection must find in it just
    // row 1, which was committed before the change.
    if (std::filesystem::exists(path)) { // the file now there holds only what was saved before
      TDbConnection now;
      now.SetPath(path);
      ASSERT_TRUE(now.Open(TDbLogin{}));
      TDbQuery q(now);
      q.SetSql("select group_concat(A) as G from T");
      q.Open();
      EXPECT_EQ(q.AsString("G"), "1") << c.name;
    }
  }
}

// A save waits for another connection's save; one that cannot get the lock
// in time says so plainly and changes nothing, and a later one goes through.
TEST(TDbConnection, ASaveThatCannotGetTheLockInTimeSaysSoAndChangesNothing) {
  TTempDb db;
  db.Exec("create table T (A integer)");
  TDbConnection other;
  other.SetPath(db.Conn.Path());
  // A short busy timeout lets the blocked save give up quickly.
  other.SetBusyTimeoutMs(300);
  ASSERT_TRUE(other.Open(TDbLogin{}));
  const auto insert = [&](int value) {
    TDbQuery q(other);
    q.SetSql("insert into T values (" + std::to_string(value) + ")");
    q.ExecSql();
  };
  // db.Conn starts a transaction and writes a row, so it holds the write lock while other tries to
  // save.
  db.Conn.BeginTransaction();
  db.Exec("insert into T values (1)");
  try {
    InTransaction(other, [&] { insert(2); });
    ADD_FAILURE() << "saved while another save held the lock";
  } catch (const EDbError &e) {
    EXPECT_EQ(std::string(e.what()), "Nothing was saved: another program kept the database \"" + db.Conn.Path() +
                                         "\" busy for more than 1 second. Try again when it has finished saving.");
  }
  // A single insert outside InTransaction also waits and then throws.
  EXPECT_THROW(insert(3), EDbError); // a single statement waits as long
  // The failed InTransaction leaves other with no transaction open.
  EXPECT_FALSE(other.Transacting());
  db.Conn.Commit();
  // Commit releases the lock, so this save goes through. The result "1,4" shows that rows 2 and 3
  // were never stored.
  InTransaction(other, [&] { insert(4); });
  EXPECT_EQ(db.Scalar("select group_concat(A) from T"), "1,4");
}
