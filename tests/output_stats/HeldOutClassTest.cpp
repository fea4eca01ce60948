// A held-out class of 1,200 students on 40 questions, generated from an item
// response model by fixtures/make_item_class.py, drawn as answer sheets,
// read back by the recogniser and scored. Its item statistics must agree
// with the figures the script computed with numpy, scipy and pandas; with
// two keys changed to their most popular wrong answer, exactly those two
// questions are flagged "miskey".
#include "ISound.h"
#include "SheetRows.h"
#include "TScriptedPrompts.h"
#include "TestSession.h"
#include "TestSheet.h"
#include "TextNumbers.h"
#include "uItemResponses.h"
#include "uMiskeyCheck.h"
#include "uScanLine.h"
#include "uSheetPipeline.h"

#include <charconv>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {
// Sets the width of each setup row in the class file and the number of item rows the reference
// table must hold.
constexpr int kQuestions = 40;

// Splits a line on tabs. std::getline yields no empty cell after a trailing tab, so one is added
// back: "a\tb\t" gives {"a", "b", ""}, while "a\t\tb" already gives {"a", "", "b"}.
std::vector<std::string> Split(const std::string &line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
  if (!line.empty() && line.back() == '\t') cells.push_back("");
  return cells;
}

// Reads a tab table from the fixtures folder, skipping blank lines and lines starting with '#'. If
// the file cannot be opened, no lines are read and the result is empty.
std::vector<std::vector<std::string>> ReadTable(const std::string &name) {
  std::ifstream in(std::string(STATS_FIXTURES_DIR) + "/" + name);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') rows.push_back(Split(line));
  return rows;
}

// Setup maps a row name to one cell per question. Students holds each ID with its answer string in
// file order.
struct TClassFile {
  std::map<std::string, std::vector<std::string>> Setup;     // Key, Points, Penalty, WrongKey: one cell per question
  std::vector<std::pair<std::string, std::string>> Students; // ID, answers ("-" blank, "?" double mark)
};

// A row whose first cell starts with a digit is a student. Any other row is a setup row, resized
// to 41 cells so the name plus 40 answers fit; short rows are padded with empty cells and long
// ones are cut.
TClassFile ReadClass() {
  TClassFile c;
  for (auto &row : ReadTable("item_class.txt")) {
    if (row[0][0] >= '0' && row[0][0] <= '9') {
      c.Students.emplace_back(row[0], row[1]);
    } else {
      row.resize(kQuestions + 1);
      c.Setup[row[0]] = std::vector<std::string>(row.begin() + 1, row.end());
    }
  }
  return c;
}

// The row lines the recogniser reads from the sheet with these answers.
std::vector<std::string> ReadDrawnSheet(const std::string &id, const std::string &answers) {
  // Each answer letter becomes a bubble number, so 'C' marks bubble 3. '?' marks bubbles 1 and 3
  // to make a double mark, and '-' leaves the question blank.
  TSheetRows rows(4);
  rows.Id(id);
  for (int q = 1; q <= int(answers.size()); ++q) {
    const char a = answers[q - 1];
    if (a == '?') {
      rows.Mark(q, 1).Mark(q, 3);
    } else if (a != '-') {
      rows.Mark(q, a - 'A' + 1);
    }
  }
  // Draws every marked bubble onto a sheet picture and runs the recogniser on it. The answers
  // therefore reach the session only through reading the sheet.
  TTestSheet sheet(200);
  for (int r = 0; r < TTestSheet::kRows; ++r)
    for (char c : rows.Rows[r]) sheet.Fill(r + 1, c - 'A' + 1);
  return RecogniseRows(sheet.Page(), TSheetReading{}).Rows;
}

class HeldOutClass : public ::testing::Test {
protected:
  // The order matters: form number, session tables and point values come before the master, and
  // the master must be in before Points, Penalty and the students. All tests share this one
  // session; the miskey test changes the key and restores it.
  static void SetUpTestSuite() {
    Class = new TClassFile(ReadClass());
    Session = new TestSession(Prompts, Sound);
    TestSession &s = *Session;
    s.SoundOn = false;
    s.SetFormNumber("33004");
    s.BuildSessionTables(kQuestions);
    s.InitPointValues();
    std::string key;
    for (const auto &k : Class->Setup.at("Key")) key += k;
    s.IngestMasterLine(ConvertRowsToLine(ReadDrawnSheet("0000", key), s.IdDigits));
    SetKeyField("P", Class->Setup.at("Points"));
    SetKeyField("S", Class->Setup.at("Penalty"));
    for (const auto &[id, answers] : Class->Students)
      s.IngestStudentLine(ConvertRowsToLine(ReadDrawnSheet(id, answers), s.IdDigits));
  }
  static void TearDownTestSuite() {
    delete Session;
    delete Class;
  }
  // Writes field letter plus question number on the first master record, so "P7" holds the points
  // of question 7. The writes sit between Edit and Post.
  static void SetKeyField(const std::string &letter, const std::vector<std::string> &values) {
    Session->kbmMaster.First();
    Session->kbmMaster.Edit();
    for (int q = 1; q <= kQuestions; ++q) Session->kbmMaster.SetString(letter + std::to_string(q), values[q - 1]);
    Session->kbmMaster.Post();
  }

  // These are declared before Session, which is constructed from them in SetUpTestSuite.
  static inline TScriptedPrompts Prompts;
  static inline TSilentSound Sound;
  static inline TestSession *Session = nullptr;
  static inline TClassFile *Class = nullptr;
};

// Numbers of the reference file, read the same in every locale.
double Number(const std::string &text) {
  // If the text does not parse, from_chars leaves v at 0.
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

// An empty reference cell means the figure is undefined, so the statistic must have no value.
// Otherwise it must agree to within 1e-6.
void ExpectNear(const TStatValue &got, const std::string &want, const std::string &what) {
  if (want.empty()) {
    EXPECT_FALSE(got.has_value()) << what;
    return;
  }
  ASSERT_TRUE(got.has_value()) << what;
  EXPECT_NEAR(*got, Number(want), 1e-6) << what;
}
} // namespace

// Joins Q1..Q40 of each record and compares the result with the answers filed under that record's
// ID. An ID not in the class looks up an empty string, so that record fails.
TEST_F(HeldOutClass, EverySheetReadsBackAsAnswered) {
  TestSession &s = *Session;
  ASSERT_EQ(s.kbmData.RecordCount(), int(Class->Students.size()));
  std::map<std::string, std::string> want(Class->Students.begin(), Class->Students.end());
  for (int i = 0; i < s.kbmData.RecordCount(); ++i) {
    std::string got;
    for (int q = 1; q <= kQuestions; ++q) got += s.kbmData.StringAt(i, "Q" + std::to_string(q));
    const std::string id = s.IdText(TextToInt64(s.kbmData.StringAt(i, "IDNo"), 0));
    EXPECT_EQ(got, want[id]) << id;
  }
}

// Header row 0 names the columns and is used only in messages. An item row holds the question
// number, then seven figures, then the Share and MeanRest values, then the flags cell.
TEST_F(HeldOutClass, FiguresAgreeWithTheStatisticsPackages) {
  const TItemStatistics st = SessionItemStatistics(*Session);
  ASSERT_EQ(st.Items.size(), size_t(kQuestions));
  const auto reference = ReadTable("item_class_reference.txt");
  const std::vector<std::string> &names = reference[0];
  int itemRows = 0;
  for (size_t r = 1; r < reference.size(); ++r) {
    const auto &row = reference[r];
    if (row[0] == "Item") {
      const TItemStat &i = st.Items.at(std::stoi(row[1]) - 1);
      std::vector<const TStatValue *> got{&i.Facility,   &i.SD,         &i.Discrimination, &i.PointBiserial,
                                          &i.UpperLower, &i.Efficiency, &i.AlphaIfDeleted};
      for (const auto &v : i.Share) got.push_back(&v);
      for (const auto &v : i.MeanRest) got.push_back(&v);
      for (size_t k = 0; k < got.size(); ++k) ExpectNear(*got[k], row[2 + k], names[2 + k] + " of " + row[1]);
      EXPECT_EQ(FlagsText(i), row[2 + got.size()]) << "flags of " << row[1];
      ++itemRows;
    }
  }
  // The reference must hold exactly one row per question, and exactly 11 "Test" rows, one for each
  // figure in the map below.
  EXPECT_EQ(itemRows, kQuestions);
  const TTestStat &t = st.Test;
  const std::map<std::string, TStatValue> test{{"Students", double(t.Students)},
                                               {"Questions", double(t.Questions)},
                                               {"Mean", t.Mean},
                                               {"SD", t.SD},
                                               {"Median", t.Median},
                                               {"Min", t.Min},
                                               {"Max", t.Max},
                                               {"Skewness", t.Skewness},
                                               {"Kurtosis", t.Kurtosis},
                                               {"Alpha", t.Alpha},
                                               {"SEM", t.SEM}};
  int testRows = 0;
  for (const auto &row : reference)
    if (row[0] == "Test") {
      ExpectNear(test.at(row[1]), row[2], row[1]);
      ++testRows;
    }
  EXPECT_EQ(testRows, 11);
}

// With the right key nothing is flagged. With the WrongKey row as the "Q" key fields, each item's
// flags must match the last cell of its reference row. The key is put back so the shared session
// is left as it was.
TEST_F(HeldOutClass, TwoWrongKeysAreFlaggedAndTheRightKeyNone) {
  EXPECT_TRUE(MiskeyedQuestions(*Session).empty());
  SetKeyField("Q", Class->Setup.at("WrongKey"));
  const TItemStatistics st = SessionItemStatistics(*Session);
  const auto reference = ReadTable("item_class_reference.txt");
  for (size_t r = 1; r < reference.size(); ++r)
    if (reference[r][0] == "Item")
      EXPECT_EQ(FlagsText(st.Items.at(std::stoi(reference[r][1]) - 1)), reference[r].back()) << reference[r][1];
  const std::vector<int> flagged = MiskeyedQuestions(*Session);
  EXPECT_EQ(flagged, (std::vector<int>{7, 23}));
  EXPECT_EQ(MiskeyCheckText(flagged), "Check the key of questions 7, 23");
  SetKeyField("Q", Class->Setup.at("Key"));
  EXPECT_TRUE(MiskeyedQuestions(*Session).empty());
}
