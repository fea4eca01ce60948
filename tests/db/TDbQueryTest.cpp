/*
 * Tests TDbQuery on a table T with one integer, text, boolean, double and date column. It covers
 * binding named parameters and reading values back in each form, column facts without any rows,
 * reads of NULL and of text that is not a number, forward-only reading, errors raised by SQLite,
 * and parameter values that stay data rather than becoming part of the statement.
 */
#include "TempDb.h"

namespace {
TTempDb &WithT(TTempDb &db) {
  db.Exec("create table T (I integer, S char(30), B Logical, D Double, Dt Date)");
  return db;
}
} // namespace

TEST(TDbQuery, BindsEveryKindOfParameterAndReadsItBack) {
  TTempDb db;
  WithT(db);
  TDbQuery ins(db.Conn);
  // SetSql also takes a list of lines. Parameter names are accepted with or without the leading
  // colon, as ":pS" shows.
  ins.SetSql({"insert into T (I, S, B, D, Dt)", "values(:pI, :pS, :pB, :pD, :pDt)"});
  // 2147483647 is the largest 32-bit int and must read back unchanged.
  ins.ParamInteger("pI", 2147483647);
  // The text holds a lone byte 0xE9, which is not valid UTF-8 on its own, together with both kinds
  // of quote. It must come back byte for byte.
  ins.ParamText(":pS", "caf\xE9 <x> 'quoted' \"too\"");
  ins.ParamBoolean("pB", true);
  ins.ParamDouble("pD", 2.5);
  ins.ParamDate("pDt", {2026, 12, 16});
  EXPECT_EQ(ins.ExecSql(), 1);

  TDbQuery q(db.Conn);
  // A single binding fills both places where :pI appears.
  q.SetSql("select * from T where I = :pI and I = :pI"); // one name used twice
  q.ParamInteger("pI", 2147483647);
  q.Open();
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.AsInteger("i"), 2147483647);
  EXPECT_EQ(q.AsString("S"), "caf\xE9 <x> 'quoted' \"too\""); // bytes kept as they were
  EXPECT_TRUE(q.AsBoolean("B"));
  EXPECT_EQ(q.AsString("B"), "True");
  EXPECT_DOUBLE_EQ(q.AsFloat("D"), 2.5);
  EXPECT_EQ(q.AsString("D"), "2.5");
  TDbDate d;
  ASSERT_TRUE(q.AsDate("Dt", d));
  EXPECT_EQ(d, (TDbDate{2026, 12, 16}));
}

TEST(TDbQuery, ANoRowSelectStillTellsItsColumns) {
  TTempDb db;
  WithT(db);
  TDbQuery q(db.Conn);
  // With no matching row, the column names, declared types and widths are still known. An unknown
  // name throws, and so does reading a value with no current row.
  q.SetSql({"select * from T", "where I = -1"});
  q.Open();
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_TRUE(q.Eof());
  EXPECT_TRUE(q.HasField("s"));
  EXPECT_FALSE(q.HasField("PVPenalty"));
  EXPECT_EQ(q.FieldType("D"), TDbFieldType::Double);
  EXPECT_EQ(q.FieldType("B"), TDbFieldType::Boolean);
  EXPECT_EQ(q.FieldWidth("S"), 30);
  EXPECT_THROW(q.FieldWidth("Nope"), EDbError);
  EXPECT_THROW(q.AsString("S"), EDbError); // no current row
}

TEST(TDbQuery, NullsAndNonNumbersReadAsEmptyAndZero) {
  TTempDb db;
  WithT(db);
  db.Exec("insert into T (S, D) values ('abc', 'x1')");
  TDbQuery q(db.Conn);
  q.SetSql("select * from T");
  q.Open();
  // NULL reads as "" and 0. The text "abc" read as an integer gives 0. 'x1' stored in a Double
  // column reads as 0 from AsFloat but as "x1" from AsString. A NULL boolean reads as false, and
  // AsDate returns false when there is no date.
  EXPECT_TRUE(q.IsNull("I"));
  EXPECT_EQ(q.AsString("I"), "");
  EXPECT_EQ(q.AsInteger("I"), 0);
  EXPECT_EQ(q.AsInteger("S"), 0);
  EXPECT_EQ(q.AsFloat("D"), 0);
  EXPECT_EQ(q.AsString("D"), "x1"); // SQLite keeps a text it cannot convert: nothing is lost
  EXPECT_FALSE(q.AsBoolean("B"));
  TDbDate d;
  EXPECT_FALSE(q.AsDate("Dt", d));
}

TEST(TDbQuery, RowsAreReadFrontToBack) {
  TTempDb db;
  WithT(db);
  for (int i : {3, 1, 2}) db.Exec("insert into T (I) values (" + std::to_string(i) + ")");
  TDbQuery q(db.Conn);
  q.SetSql("select I from T order by I");
  q.Open();
  std::vector<int64_t> seen;
  for (; !q.Eof(); q.Next()) seen.push_back(q.AsInteger("I"));
  EXPECT_EQ(seen, (std::vector<int64_t>{1, 2, 3}));
  // Once Next has passed the last row Eof is true, yet reads still return that last row's value,
  // 3.
  EXPECT_EQ(q.AsInteger("I"), 3); // the cursor stays on the last row
}

TEST(TDbQuery, TheStoresRefusalIsAnErrorWithItsReason) {
  TTempDb db;
  TDbQuery q(db.Conn);
  q.SetSql("select * from Missing");
  try {
    q.Open();
    FAIL() << "no error";
  } catch (const EDbError &e) {
    // The error message carries SQLite's reason, which names the missing table.
    EXPECT_NE(std::string(e.what()).find("Missing"), std::string::npos) << e.what();
  }
  q.SetSql("insert into Missing values (1)");
  EXPECT_THROW(q.ExecSql(), EDbError);
}

TEST(TDbQuery, AParameterValueNeverChangesTheStatement) {
  TTempDb db;
  WithT(db);
  TDbQuery q(db.Conn);
  q.SetSql("insert into T (S) values (:p)");
  // The quote, semicolon and comment marks are bound as a value, so table T survives and S holds
  // the text exactly.
  q.ParamText("p", "x'); drop table T; --");
  q.ExecSql();
  EXPECT_TRUE(db.Conn.HasTable("T"));
  EXPECT_EQ(db.Scalar("select S from T"), "x'); drop table T; --");
}
