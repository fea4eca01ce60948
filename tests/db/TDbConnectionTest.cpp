#include "TempDb.h"

#include <fstream>

TEST(TDbConnection, OpensCreatesAndListsUserTablesOnly) {
  TTempDb db;
  EXPECT_TRUE(db.Conn.Connected());
  db.Exec("create table Profiles (PFNo integer)");
  db.Exec("create index ProfilesNo on Profiles (PFNo)");
  EXPECT_EQ(db.Conn.TableNames(), std::vector<std::string>{"Profiles"});
  EXPECT_TRUE(db.Conn.HasTable("PROFILES"));
  EXPECT_TRUE(db.Conn.HasTable("profiles"));
  EXPECT_FALSE(db.Conn.HasTable("DataSets"));
  db.Conn.Close();
  EXPECT_FALSE(db.Conn.Connected());
  EXPECT_THROW(db.Conn.TableNames(), EDbError);
}

TEST(TDbConnection, AFileThatIsNoDatabaseDoesNotOpen) {
  TTempFolder folder;
  std::string path = folder.File("DataDB.add");
  std::ofstream(path) << "this is not a database file, it only has the name of one............................";
  TDbConnection conn;
  conn.SetPath(path);
  EXPECT_FALSE(conn.Open(TDbLogin{}));
  EXPECT_FALSE(conn.Connected());
  EXPECT_FALSE(conn.LastError().empty());
}

TEST(TDbConnection, AMissingFolderDoesNotOpen) {
  TTempFolder folder;
  TDbConnection conn;
  conn.SetPath(folder.File("no/such/folder/DataDB.add"));
  EXPECT_FALSE(conn.Open(TDbLogin{}));
  EXPECT_FALSE(conn.LastError().empty());
}

TEST(TDbConnection, TableColumnsTellDeclaredTypesAndWidths) {
  TTempDb db;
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
  for (const auto &c : cases) {
    EXPECT_EQ(DeclaredFieldType(c.Decl), c.Type) << c.Decl;
    EXPECT_EQ(DeclaredWidth(c.Decl), c.Width) << c.Decl;
  }
}
