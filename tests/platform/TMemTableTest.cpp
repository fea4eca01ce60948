/*
 * Exercises TMemTable, an in-memory table with a cursor. Fields are defined while the table is
 * closed, and records go through Append or Edit and then Post or Cancel. An index field keeps the
 * records sorted by key. The tests cover ordering and re-keying, text truncation, number
 * conversion, cursor walks, Locate, the observer callbacks, read-only fields and field names
 * matched in any case.
 */
#include "TMemTable.h"
#include "EUserError.h"

#include <gtest/gtest.h>

namespace {
// A table indexed on IDNo, with a one-character Q1, opened and ready for records.
TMemTable MakeIds() {
  TMemTable t("ids");
  t.AddField("RecNo", TFieldType::Integer);
  t.AddField("IDNo", TFieldType::LargeInt);
  t.AddField("Q1", TFieldType::Text, 1);
  t.SetIndexField("IDNo");
  t.Open();
  return t;
}

// Appends and posts one record; the cursor stays on the record just posted.
void Add(TMemTable &t, int rec, int64_t id, const std::string &q) {
  t.Append();
  t.SetInteger("RecNo", rec);
  t.SetInteger("IDNo", id);
  t.SetString("Q1", q);
  t.Post();
}

// The IDNo of every record in stored order, read by position rather than through the cursor.
std::vector<int64_t> Ids(TMemTable &t) {
  std::vector<int64_t> out;
  for (int i = 0; i < t.RecordCount(); ++i) out.push_back(std::get<int64_t>(t.ValueAt(i, t.FieldIndex("IDNo"))));
  return out;
}
} // namespace

TEST(TMemTable, IndexKeepsRecordsOrderedAndCursorFollowsThePostedRecord) {
  TMemTable t = MakeIds();
  Add(t, 1, 300, "A");
  Add(t, 2, 100, "B");
  Add(t, 3, 200, "C");
  EXPECT_EQ(Ids(t), (std::vector<int64_t>{100, 200, 300}));
  // The cursor follows record 3 to the middle of the index instead of staying at the end.
  EXPECT_EQ(t.AsInteger("RecNo"), 3);
  t.Edit();
  t.SetInteger("IDNo", 400); // re-keying moves the record
  t.Post();
  EXPECT_EQ(Ids(t), (std::vector<int64_t>{100, 300, 400}));
  // Key 400 moves the record to the end; RecNo counts from zero, so 2 is the last of three.
  EXPECT_EQ(t.RecNo(), 2);
  EXPECT_EQ(t.AsString("Q1"), "C");
}

TEST(TMemTable, TextFieldsAreCutToTheirSizeAndNumbersConvert) {
  TMemTable t = MakeIds();
  Add(t, 1, 5, "XYZ");
  EXPECT_EQ(t.AsString("Q1"), "X");
  t.Edit();
  // Text that is not a number stores 0 in an integer field.
  t.SetString("IDNo", "abc"); // not a number
  t.Post();
  EXPECT_EQ(t.AsInteger("IDNo"), 0);
  EXPECT_EQ(t.AsString("RecNo"), "1");
}

TEST(TMemTable, CursorWalkLocateAndObservers) {
  TMemTable t = MakeIds();
  int posts = 0, scrolls = 0, deletes = 0;
  t.OnAfterPost([&] { ++posts; });
  t.OnAfterScroll([&] { ++scrolls; });
  t.OnAfterDelete([&] { ++deletes; });
  for (int i = 1; i <= 3; ++i) Add(t, i, i * 10, "A");
  EXPECT_EQ(posts, 3);
  std::vector<int64_t> seen;
  for (t.First(); !t.Eof(); t.Next()) seen.push_back(t.AsInteger("IDNo"));
  EXPECT_EQ(seen, (std::vector<int64_t>{10, 20, 30}));
  scrolls = 0;
  EXPECT_TRUE(t.Locate("IDNo", int64_t{20}));
  // A successful Locate scrolls exactly once.
  EXPECT_EQ(scrolls, 1);
  EXPECT_FALSE(t.Locate("IDNo", int64_t{99}));
  EXPECT_EQ(t.AsInteger("IDNo"), 20); // a failed locate keeps the current record
  t.Delete();
  EXPECT_EQ(deletes, 1);
  EXPECT_EQ(t.AsInteger("IDNo"), 30); // the next record becomes current
  t.Last();
  t.Delete();
  // Deleting the last record makes the one before it current.
  EXPECT_EQ(t.AsInteger("IDNo"), 10);
}

TEST(TMemTable, CancelEmptyAndStructureRules) {
  TMemTable t = MakeIds();
  Add(t, 1, 1, "A");
  t.Edit();
  t.SetString("Q1", "B");
  t.Cancel();
  EXPECT_EQ(t.AsString("Q1"), "A");
  t.Append();
  t.Cancel();
  EXPECT_EQ(t.RecordCount(), 1);
  // Fields cannot be added while the table is open, which is why it is closed before RemoveField
  // below.
  EXPECT_THROW(t.AddField("Q2", TFieldType::Text), ETableError); // open table
  t.SetFieldReadOnly("Q1", true);
  t.Edit();
  EXPECT_THROW(t.SetString("Q1", "C"), ETableError);
  t.Cancel();
  t.EmptyTable();
  EXPECT_TRUE(t.IsEmpty());
  // An empty table has no current record: RecNo is -1 and fields read as empty.
  EXPECT_EQ(t.RecNo(), -1);
  EXPECT_EQ(t.AsString("Q1"), "");
  t.Close();
  t.RemoveField("Q1");
  EXPECT_FALSE(t.HasField("q1"));
}

TEST(TMemTable, SortByOrdersOnceWithoutIndex) {
  TMemTable t("plain");
  t.AddField("N", TFieldType::Integer);
  t.Open();
  for (int v : {3, 1, 2}) {
    t.Append();
    t.SetInteger("N", v);
    t.Post();
  }
  // Without an index, records stay in the order they were appended until SortBy sorts them once.
  EXPECT_EQ(t.StringAt(0, "N"), "3"); // appended order without an index
  t.SortBy("N");
  EXPECT_EQ(t.StringAt(0, "N") + t.StringAt(1, "N") + t.StringAt(2, "N"), "123");
}

TEST(TMemTable, FieldNamesMatchWithoutRegardToCase) {
  TMemTable t("names");
  for (const char *name : {"IDNo", "Q1", "Q10", "LastName"}) t.AddField(name, TFieldType::Text);
  EXPECT_THROW(t.AddField("idno", TFieldType::Text), ETableError);
  const struct {
    const char *Name;
    int Index;
  } cases[] = {{"IDNo", 0}, {"idno", 0}, {"IDNO", 0}, {"q1", 1}, {"Q10", 2}, {"lastNAME", 3},
               {"Q", -1},   {"Q2", -1},  {"IDN", -1}, {"IDNo ", -1}, {"", -1}};
  // Matching ignores case but is otherwise exact, so prefixes, a trailing space and the empty name
  // all give -1.
  for (const auto &c : cases) EXPECT_EQ(t.FieldIndex(c.Name), c.Index) << c.Name;
  t.RemoveField("Q1");
  // Removing a field shifts the later fields down by one.
  EXPECT_EQ(t.FieldIndex("q10"), 1);
}
