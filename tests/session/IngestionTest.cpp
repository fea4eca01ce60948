#include "SessionFixture.h"
#include "SheetRows.h"
#include "uScanLine.h"

#include <gtest/gtest.h>

namespace {
std::string Line(const TSheetRows &rows) { return ConvertRowsToLine(rows.Rows, rows.IdDigits); }
const std::string kAlreadyRecorded =
    "All scores have been recorded for this ID already.\r\nIt is possible that a sheet has been scanned twice or "
    "there is an extra sheet for this ID";
} // namespace

TEST(Ingestion, MultiSheetRecordAndSurplusSheet) {
  TSessionFixture f(200);
  TSheetRows sheet(4);
  sheet.Id("0042").MarkAll(110, 1);
  f.S.IngestStudentLine(Line(sheet));
  EXPECT_EQ(f.S.kbmData.RecordCount(), 1);
  EXPECT_EQ(f.S.kbmData.AsInteger("IDNo"), 42);
  EXPECT_EQ(f.S.kbmData.AsInteger("RecNo"), 1);
  EXPECT_EQ(f.Answers(1, 111), std::string(110, 'A') + " ");
  EXPECT_EQ(f.LastSound(), "good.wav");
  f.S.IngestStudentLine(Line(sheet)); // second sheet of the same ID continues at 111
  EXPECT_EQ(f.Answers(110, 200), std::string(91, 'A'));
  EXPECT_EQ(f.S.kbmData.RecordCount(), 1);
  EXPECT_TRUE(f.Prompts.Messages().empty());
  f.S.IngestStudentLine(Line(sheet)); // a third sheet finds no room
  EXPECT_EQ(f.Prompts.Messages(), std::vector<std::string>{kAlreadyRecorded});
  EXPECT_EQ(f.Prompts.Records().back().Kind, TMsgKind::Warning);
  EXPECT_EQ(f.LastSound(), "bad.wav");
  EXPECT_EQ(f.Answers(1, 200), std::string(200, 'A'));
}

TEST(Ingestion, BadIdsShowTheirMessageAndStoreNothing) {
  struct Case {
    TSheetRows rows;
    std::string detail;
  };
  TSheetRows ambiguous(4), twoBubble(4);
  ambiguous.Digit(2, 0).Digit(2, 1).MarkAll(3, 1);
  twoBubble.Digit(1, 2).Digit(1, 7).MarkAll(3, 1);
  for (const auto &c : {Case{ambiguous, "Ambiguous Number"}, Case{twoBubble, "Two Bubble Number"}}) {
    TSessionFixture f(10);
    f.S.IngestStudentLine(Line(c.rows));
    EXPECT_TRUE(f.S.kbmData.IsEmpty());
    EXPECT_EQ(f.S.RecordCounter, 0);
    ASSERT_EQ(f.Prompts.Records().size(), 1u);
    EXPECT_EQ(f.Prompts.Records()[0].Kind, TMsgKind::Error);
    EXPECT_EQ(f.Prompts.Records()[0].Text, // detail
              "Invalid ID Number Detected\r\n" + c.detail +
                  "\r\nLook for an ambiguous/double number, fix the problem, and then scan again.")
        << Line(c.rows);
    EXPECT_EQ(f.LastSound(), "bad.wav");
  }
}

TEST(Ingestion, LabelsBlanksAndMultipleMarks) {
  TSessionFixture f(4);
  f.S.EvenLbls = "VWXYZ0";
  TSheetRows sheet(4);
  sheet.Id("7").Mark(1, 2).Mark(2, 2).Mark(4, 1).Mark(4, 3); // question 3 blank
  f.S.IngestStudentLine(Line(sheet));
  EXPECT_EQ(f.Answers(1, 4), "BW-?");
  EXPECT_EQ(f.S.kbmData.AsInteger("IDNo"), 7);
  EXPECT_EQ(f.LastSound(), "bad.wav");
  f.S.SoundOn = false;
  TSheetRows clean(4);
  clean.Id("8").MarkAll(4, 1);
  f.S.IngestStudentLine(Line(clean));
  EXPECT_EQ(f.Sound.Played.size(), 1u); // sounds off: nothing more played
  EXPECT_EQ(f.S.kbmData.AsInteger("IDNo"), 8);
  EXPECT_EQ(f.S.kbmData.AsInteger("RecNo"), 2);
}

TEST(Ingestion, PrintOnScanRaisesRecordCompletedEachCompletingPass) {
  TSessionFixture f(50);
  f.S.PrintOnScan = true;
  std::vector<int64_t> completed;
  f.S.RecordCompleted.push_back([&](TestSession &s) { completed.push_back(s.kbmData.AsInteger("IDNo")); });
  TSheetRows sheet(4);
  sheet.Id("0001").MarkAll(50, 1);
  f.S.IngestStudentLine(Line(sheet));
  f.S.IngestStudentLine(Line(sheet));
  EXPECT_EQ(completed, (std::vector<int64_t>{1, 1}));
  EXPECT_EQ(f.Prompts.Messages(), std::vector<std::string>{kAlreadyRecorded});

  TSessionFixture g(200); // first of two sheets: not complete yet
  g.S.PrintOnScan = true;
  int raised = 0;
  g.S.RecordCompleted.push_back([&](TestSession &) { ++raised; });
  g.S.IngestStudentLine(Line(sheet));
  EXPECT_EQ(raised, 0);
  g.S.IngestStudentLine(Line(sheet));
  EXPECT_EQ(raised, 1);
}

TEST(Ingestion, MasterFillsOnceUntilCleared) {
  TSessionFixture f(4);
  int arrived = 0;
  f.S.Events.MasterArrived = [&] { ++arrived; };
  TSheetRows key(4);
  key.Mark(1, 1).Mark(2, 2).Mark(3, 3).Mark(4, 4);
  f.S.IngestMasterLine(Line(key));
  f.S.kbmMaster.First();
  EXPECT_EQ(f.S.kbmMaster.AsString("Q1") + f.S.kbmMaster.AsString("Q2") + f.S.kbmMaster.AsString("Q3") +
                f.S.kbmMaster.AsString("Q4"),
            "ABCD");
  EXPECT_EQ(f.S.kbmMaster.AsString("P1"), "1"); // points kept
  EXPECT_EQ(f.LastSound(), "good.wav");
  TSheetRows other(4);
  other.MarkAll(4, 6);
  f.S.IngestMasterLine(Line(other)); // a complete master is not overwritten
  EXPECT_EQ(f.S.kbmMaster.AsString("Q1"), "A");
  f.S.ClearMasterValues();
  f.S.IngestMasterLine(Line(other));
  EXPECT_EQ(f.S.kbmMaster.AsString("Q1"), "F");
  EXPECT_EQ(f.S.kbmMaster.RecordCount(), 1);
  EXPECT_EQ(arrived, 3);
}

TEST(Ingestion, TraceTextAndMalformedLines) {
  TSessionFixture f(300, "30009");
  f.S.TraceMode = true;
  for (std::string line : {"", "S", "garbage without end", "S12345E"}) f.S.IngestStudentLine(line);
  EXPECT_EQ(f.S.TraceText, "\r\nS\r\ngarbage without end\r\nS12345E\r\n");
  // Lines without a readable body give an empty ID (0) and no answers; the
  // short line's codes read as a two-bubble ID.
  EXPECT_EQ(f.S.kbmData.RecordCount(), 1);
  EXPECT_EQ(f.S.kbmData.AsInteger("IDNo"), 0);
  EXPECT_EQ(f.Answers(1, 3), "   ");
  ASSERT_EQ(f.Prompts.Messages().size(), 1u);
  EXPECT_NE(f.Prompts.Messages()[0].find("Two Bubble Number"), std::string::npos);
}

TEST(Ingestion, RawBitmaskLines) {
  TSessionFixture f(2, "30001"); // one ID digit
  f.S.RawBitmaskMode = true;
  // Codes from the front: answers ..., question 2 (bit 16: bubble 2), question 1
  // (bit 32: bubble 1); ID rows 2 (none) and 1 (bit 8: bubble 3 = value 1).
  std::string line = std::string("S") + char(16) + char(32) + char(0) + char(8) + "E";
  f.S.IngestStudentLine(line);
  EXPECT_EQ(f.S.kbmData.AsInteger("IDNo"), 1);
  EXPECT_EQ(f.Answers(1, 2), "AB");
}

// During a run over several sheets the repeats wait for its end and come in
// one box: the first as it would have been shown, the others listed under it
// (ten at most); runs inside a run show nothing of their own.
TEST(SheetRunMessages, ARunShowsEachRepeatedMessageOnceAtItsEnd) {
  TSessionFixture f(10);
  TSheetRows sheet(4);
  sheet.Id("1001").MarkAll(10, 1);
  const std::string line = Line(sheet);
  f.S.IngestStudentLine(line);
  f.S.BeginSheetRun();
  f.S.BeginSheetRun();
  for (int sheet = 1; sheet <= 13; ++sheet) {
    f.S.SetSheetNote("File: class.tif, page " + std::to_string(sheet));
    f.S.IngestStudentLine(line);
  }
  f.S.SetSheetNote("");
  f.S.EndSheetRun();
  EXPECT_TRUE(f.Prompts.Messages().empty());
  f.S.EndSheetRun();
  std::string listed;
  for (int sheet = 2; sheet <= 11; ++sheet) listed += "\r\nFile: class.tif, page " + std::to_string(sheet);
  EXPECT_EQ(f.Prompts.Messages(), (std::vector<std::string>{kAlreadyRecorded +
                                                            "\r\nFile: class.tif, page 1\r\n\r\nThe same "
                                                            "for 12 more sheets:" +
                                                            listed + "\r\n... and 2 more."}));
  // After the run, a repeat is shown at once again.
  f.S.IngestStudentLine(line);
  EXPECT_EQ(f.Prompts.Messages().back(), kAlreadyRecorded);
}
