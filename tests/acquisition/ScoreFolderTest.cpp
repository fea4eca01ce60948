// Scoring every sheet image of a folder.
#include "AcquisitionFixture.h"
#include "TraceLog.h"
#include "uRecogErrors.h"

#include <gtest/gtest.h>

using TScoreFolder = TAcquisitionFixture;

TEST_F(TScoreFolder, SheetsAreScoredInNameOrderAndOtherFilesIgnored) {
  WriteTiff(Dir / "b.TIF", Students(1, 1002));
  WritePdf(Dir / "A.pdf", Students(1, 1001));
  WriteText(Dir / "c.txt", "not a sheet");
  std::vector<std::string> trace;
  SetTraceSink([&](const std::string &m) {
    if (m.rfind("ScoreFile: ", 0) == 0) trace.push_back(m);
  });
  TScoreRun run(S, false);
  run.ScoreFolder(Dir.Path());
  SetTraceSink(nullptr);
  EXPECT_EQ(Names(run), (std::vector<std::string>{"A.TIF", "b.TIF"}));
  EXPECT_EQ(trace, (std::vector<std::string>{"ScoreFile: " + Dir / "A.pdf", "ScoreFile: " + Dir / "b.TIF"}));
  EXPECT_EQ(StudentIds(), (std::set<int64_t>{1001, 1002}));
}

// Derived files are kept; a later run of the folder lists them too, and must
// still read every sheet once.
TEST_F(TScoreFolder, ALaterRunScoresEachSheetOnce) {
  WritePdf(Dir / "quiz.pdf", Students(2, 1001));
  WriteTiff(Dir / "class.tif", Students(2, 1003));
  TScoreRun first(S, false);
  first.ScoreFolder(Dir.Path());
  EXPECT_EQ(first.ScoredSheets().size(), 4u);
  TScoreRun second(S, false);
  second.ScoreFolder(Dir.Path());
  EXPECT_EQ(Names(second), (std::vector<std::string>{"class001.TIF", "class002.TIF", "quiz001.TIF", "quiz002.TIF"}));
}

TEST_F(TScoreFolder, AMissingRightMarkMidFolderStopsTheRunThere) {
  WriteTiff(Dir / "1.tif", Students(1, 1001));
  TTestSheet torn(200);
  torn.EraseRightReference();
  WriteTiff(Dir / "2.tif", {torn.Page()});
  WriteTiff(Dir / "3.tif", Students(1, 1003));
  TScoreRun run(S, false);
  try {
    run.ScoreFolder(Dir.Path());
    FAIL() << "no error";
  } catch (const ERecognitionError &e) {
    // The box keeps its text and names the sheet on a line of its own.
    EXPECT_EQ(e.what(), std::string(kNoRightMarkMessage) + "\r\nFile: " + Dir / "2.tif");
  }
  EXPECT_EQ(Names(run), (std::vector<std::string>{"1.tif"}));
  EXPECT_EQ(StudentIds(), (std::set<int64_t>{1001})); // the earlier sheet stays
}

namespace {
// Hears every sheet of a run and asks to stop after sheet StopAt (0: never).
struct TStoppingFeedback : TNoFeedback {
  int StopAt = 0;
  std::vector<std::pair<int, int>> Calls;
  bool SheetScored(int done, int total) override {
    Calls.push_back({done, total});
    return done != StopAt;
  }
};
} // namespace

TEST_F(TScoreFolder, ProgressAfterEverySheetAndStoppingAfterTheCurrentOne) {
  struct {
    int StopAt;
    std::vector<std::pair<int, int>> Calls;
    std::set<int64_t> Ids;
  } cases[] = {{0, {{1, 3}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}, {1001, 1002, 1003, 1004, 1005}},
               {3, {{1, 3}, {2, 5}, {3, 5}}, {1001, 1002, 1003}}};
  for (const auto &c : cases) {
    const std::string folder = Dir / ("stop" + std::to_string(c.StopAt));
    std::filesystem::create_directories(folder);
    WriteTiff(folder + "/a.tif", Students(1, 1001));
    WriteTiff(folder + "/b.tif", Students(3, 1002)); // its pages join the count when it is opened
    WriteTiff(folder + "/c.tif", Students(1, 1005));
    S.kbmData.EmptyTable();
    TStoppingFeedback feedback;
    feedback.StopAt = c.StopAt;
    TScoreRun run(S, false, feedback);
    run.ScoreFolder(folder);
    EXPECT_EQ(feedback.Calls, c.Calls) << c.StopAt;
    EXPECT_EQ(run.Stopped(), c.StopAt > 0);
    EXPECT_EQ(StudentIds(), c.Ids) << c.StopAt; // what was scored stays
  }
}

TEST_F(TScoreFolder, MessagesAboutASheetNameItsFileAndPage) {
  TSheetRows ambiguous(4);
  ambiguous.Id("1001").Digit(1, 7);
  WriteTiff(Dir / "a.tif", {StudentSheet("1002", kKey), DrawSheet(ambiguous)});
  WriteTiff(Dir / "b.tif", {DrawSheet(ambiguous)});
  TScoreRun(S, false).ScoreFolder(Dir.Path());
  const std::vector<std::string> noted = Prompts.Messages();
  ASSERT_EQ(noted.size(), 2u);
  // Scored on its own, one sheet's message is as it always was.
  Prompts.Clear();
  TScoreRun(S, false).ScoreFile(Dir / "b.tif");
  ASSERT_EQ(Prompts.Messages().size(), 1u);
  const std::string plain = Prompts.Messages()[0];
  EXPECT_EQ(plain.rfind("Invalid ID Number Detected\r\n", 0), 0u);
  EXPECT_EQ(noted[0], plain + "\r\nFile: " + Dir / "a.tif" + ", page 2");
  EXPECT_EQ(noted[1], plain + "\r\nFile: " + Dir / "b.tif");
  EXPECT_EQ(S.SheetNote(), "");
}
