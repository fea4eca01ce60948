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
    EXPECT_STREQ(e.what(), "Cannot Find Right Reference mark. Invalid graphic or bad scan.  Cannot Score Image.");
  }
  EXPECT_EQ(Names(run), (std::vector<std::string>{"1.tif"}));
  EXPECT_EQ(StudentIds(), (std::set<int64_t>{1001})); // the earlier sheet stays
}
