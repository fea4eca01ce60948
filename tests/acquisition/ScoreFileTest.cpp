// Scoring one file: multi-page TIFF, ".TIFF", PDF, master or student.
#include "AcquisitionFixture.h"
#include "uDerivedFiles.h"
#include "uImageFile.h"
#include "uPdfUtils.h"
#include "uRecogErrors.h"

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

using TScoreFile = TAcquisitionFixture;

TEST_F(TScoreFile, ThreePageTiffIsSplitIntoPageFilesScoredInOrder) {
  WriteTiff(Dir / "class.tif", Students(3));
  TScoreRun run(S, false);
  run.ScoreFile(Dir / "class.tif");
  EXPECT_EQ(Names(run), (std::vector<std::string>{"class001.TIF", "class002.TIF", "class003.TIF"}));
  EXPECT_EQ(StudentIds(), (std::set<int64_t>{1001, 1002, 1003}));
  EXPECT_EQ(LoadImagePages(Dir / "class002.TIF").size(), 1u);
  EXPECT_EQ(LoadImagePages(Dir / "class.tif").size(), 3u);              // the source stays as it was
  EXPECT_EQ(S.ScoreLabel.rfind("Score: 10/10", 0), 0u) << S.ScoreLabel; // every answer right
}

TEST_F(TScoreFile, OnePageTiffIsScoredWhereItIs) {
  WriteTiff(Dir / "one.tif", Students(1));
  TScoreRun run(S, false);
  run.ScoreFile(Dir / "one.tif");
  EXPECT_EQ(Names(run), (std::vector<std::string>{"one.tif"}));
  EXPECT_FALSE(Dir.Has("one.TIF")); // no copy beside it
  EXPECT_FALSE(Dir.Has("one001.TIF"));
}

TEST_F(TScoreFile, TiffLongExtensionIsMovedToTifAndScoredThere) {
  WriteTiff(Dir / "scan.TIFF", Students(1));
  TScoreRun run(S, false);
  run.ScoreFile(Dir / "scan.TIFF");
  EXPECT_FALSE(Dir.Has("scan.TIFF"));
  EXPECT_EQ(Names(run), (std::vector<std::string>{"scan.TIF"}));
  EXPECT_EQ(StudentIds(), (std::set<int64_t>{1001}));
}

TEST_F(TScoreFile, TiffLongExtensionBesideAnotherTifIsScoredInPlace) {
  WriteTiff(Dir / "scan.tif", Students(1, 2001));
  WriteTiff(Dir / "scan.TIFF", Students(1, 1001));
  TScoreRun run(S, false);
  run.ScoreFile(Dir / "scan.TIFF");
  EXPECT_TRUE(Dir.Has("scan.TIFF"));
  EXPECT_EQ(LoadImagePages(Dir / "scan.tif").size(), 1u);
  EXPECT_EQ(StudentIds(), (std::set<int64_t>{1001})); // its own sheet, not the other file's
}

TEST_F(TScoreFile, TwoPagePdfBecomesTifAndPageFilesAt200Dpi) {
  WritePdf(Dir / "quiz.pdf", Students(2));
  TScoreRun run(S, false);
  run.ScoreFile(Dir / "quiz.pdf");
  std::vector<TBitPage> tif = LoadImagePages(Dir / "quiz.TIF");
  ASSERT_EQ(tif.size(), 2u);
  EXPECT_EQ(tif[1].Width(), 1700);
  EXPECT_EQ(tif[1].Height(), 2200);
  EXPECT_EQ(Names(run), (std::vector<std::string>{"quiz001.TIF", "quiz002.TIF"}));
  EXPECT_EQ(LoadImagePages(Dir / "quiz002.TIF")[0].Height(), 2200);
  EXPECT_EQ(StudentIds(), (std::set<int64_t>{1001, 1002}));
}

namespace {
// Asks to stop after sheet StopAt.
struct TStopAfter : TNoFeedback {
  int StopAt = 0;
  bool SheetScored(int done, int) override { return done != StopAt; }
};
} // namespace

// Stopping keeps the pages scored, and the TIFF made from the PDF is written
// only when it is whole.
TEST_F(TScoreFile, APdfIsScoredPageByPageAndStoppingDropsTheTifInTheMaking) {
  WritePdf(Dir / "quiz.pdf", Students(3));
  for (int jobs : {1, 2}) {
    TStopAfter feedback;
    feedback.StopAt = 2;
    TScoreRun run(S, false, feedback);
    run.SetJobs(jobs);
    run.ScoreFile(Dir / "quiz.pdf");
    EXPECT_TRUE(run.Stopped());
    EXPECT_EQ(Names(run), (std::vector<std::string>{"quiz001.TIF", "quiz002.TIF"})) << jobs;
    EXPECT_FALSE(Dir.Has("quiz.TIF")) << jobs;
    EXPECT_FALSE(Dir.Has("quiz003.TIF")) << jobs;
  }
  TScoreRun run(S, false);
  run.ScoreFile(Dir / "quiz.pdf");
  EXPECT_EQ(LoadImagePages(Dir / "quiz.TIF").size(), 3u);
  EXPECT_EQ(StudentIds(), (std::set<int64_t>{1001, 1002, 1003}));
}

// Page 1 is scored before the later pages are drawn: its error comes first,
// not that of a page further on, and nothing is left half written.
TEST_F(TScoreFile, APdfsFirstPageErrorComesBeforeLaterPagesAreDrawn) {
  TTestSheet torn(200);
  torn.EraseRightReference();
  WritePdf(Dir / "quiz.pdf", {torn.Page(), StudentSheet("1002", kKey), TBitPage(20, 20, 0.1, 0.1)});
  try {
    TScoreRun(S, false).ScoreFile(Dir / "quiz.pdf");
    FAIL() << "no error";
  } catch (const ERecognitionError &e) {
    EXPECT_EQ(e.what(), std::string(kNoRightMarkMessage) + "\r\nFile: " + Dir / "quiz.pdf" + ", page 1");
  }
  EXPECT_FALSE(Dir.Has("quiz.TIF"));
  EXPECT_FALSE(Dir.Has("quiz002.TIF"));
}

// After a new scan under the same name, scoring again replaces the files the
// program made from the old one, whether the pages are read ahead or not.
TEST_F(TScoreFile, ScoringANewScanUnderTheSameNameReplacesTheFilesMadeFromIt) {
  for (const std::string source : {"class.tif", "quiz.pdf"}) {
    for (int jobs : {1, 2}) {
      SCOPED_TRACE(source + " with " + std::to_string(jobs) + " jobs");
      const int first = jobs == 1 ? 2001 : 3001;
      const auto write = source == "class.tif" ? WriteTiff : WritePdf;
      write(Dir / source, Students(2));
      TScoreRun(S, false).ScoreFile(Dir / source);
      write(Dir / source, Students(2, first)); // the new scan
      TScoreRun run(S, false);
      run.SetJobs(jobs);
      ASSERT_NO_THROW(run.ScoreFile(Dir / source));
      const std::string base = std::filesystem::path(source).stem().string();
      EXPECT_EQ(Names(run), (std::vector<std::string>{base + "001.TIF", base + "002.TIF"}));
      EXPECT_TRUE(StudentIds().count(first + 1));
      if (source == "class.tif")
        EXPECT_TRUE(SamePage(LoadImagePages(Dir / "class002.TIF")[0], StudentSheet(std::to_string(first + 1), kKey)));
      else
        EXPECT_EQ(LoadImagePages(Dir / "quiz.TIF").size(), 2u);
    }
  }
}

// A page file that is someone else's, or made from another file, is never
// replaced; the pages before it are scored.
TEST_F(TScoreFile, APageFileTheProgramDidNotMakeFromThisSourceStays) {
  const std::vector<std::pair<std::string, std::string>> strangers{
      {"unmarked", ""}, {"made from another file", DerivedMark(Dir / "other.tif", 2)}};
  for (const auto &[what, description] : strangers) {
    SCOPED_TRACE(what);
    WriteTiff(Dir / "class.tif", Students(2));
    SaveTiffG4(Dir / "class002.TIF", StudentSheet("3002", kKey), description);
    TScoreRun run(S, false);
    try {
      run.ScoreFile(Dir / "class.tif");
      ADD_FAILURE() << "replaced";
    } catch (const EUserError &e) {
      EXPECT_NE(std::string(e.what()).find("class002.TIF\" is in the way of the pages made from"), std::string::npos);
    }
    EXPECT_EQ(Names(run), (std::vector<std::string>{"class001.TIF"}));
    EXPECT_TRUE(SamePage(LoadImagePages(Dir / "class002.TIF")[0], StudentSheet("3002", kKey)));
  }
}

TEST_F(TScoreFile, MasterFlagReadsTheKey) {
  S.ClearMasterValues();
  WriteTiff(Dir / "key.tif", {StudentSheet("0000", kKey)});
  TScoreRun run(S, true);
  run.ScoreFile(Dir / "key.tif");
  S.kbmMaster.First();
  EXPECT_EQ(S.kbmMaster.AsString("Q6"), "F");
  EXPECT_TRUE(S.kbmData.IsEmpty());
}

TEST_F(TScoreFile, ScoringAgainFindsItsOwnPageFiles) {
  WriteTiff(Dir / "class.tif", Students(2));
  TScoreRun(S, false).ScoreFile(Dir / "class.tif");
  const auto before = std::filesystem::last_write_time(Dir / "class001.TIF");
  TScoreRun(S, false).ScoreFile(Dir / "class.tif");
  EXPECT_EQ(std::filesystem::last_write_time(Dir / "class001.TIF"), before);
}

TEST_F(TScoreFile, AnotherFileOfADerivedNameIsNeverReplaced) {
  WriteTiff(Dir / "quiz.TIF", Students(1, 3001)); // someone's own scan
  WritePdf(Dir / "quiz.pdf", Students(2));
  try {
    TScoreRun(S, false).ScoreFile(Dir / "quiz.pdf");
    FAIL() << "replaced quiz.TIF";
  } catch (const EUserError &e) {
    EXPECT_NE(std::string(e.what()).find("quiz.TIF\" is in the way of the pages made from"), std::string::npos);
  }
  EXPECT_EQ(LoadImagePages(Dir / "quiz.TIF").size(), 1u);
  EXPECT_TRUE(S.kbmData.IsEmpty());
}

TEST_F(TScoreFile, AMissingRightMarkEndsTheFileAfterTheEarlierPages) {
  std::vector<TBitPage> pages = Students(3);
  TTestSheet torn(200);
  torn.EraseRightReference();
  pages[1] = torn.Page();
  WriteTiff(Dir / "class.tif", pages);
  TScoreRun run(S, false);
  try {
    run.ScoreFile(Dir / "class.tif");
    FAIL() << "no error";
  } catch (const ERecognitionError &e) {
    EXPECT_EQ(e.what(), std::string(kNoRightMarkMessage) + "\r\nFile: " + Dir / "class.tif" + ", page 2");
  }
  EXPECT_EQ(StudentIds(), (std::set<int64_t>{1001}));
  EXPECT_FALSE(Dir.Has("class003.TIF"));
}

TEST_F(TScoreFile, UnreadableFilesRaiseTheirMessage) {
  WriteText(Dir / "bad.tif", "not an image");
  WriteText(Dir / "bad.pdf", "not a pdf");
  EXPECT_THROW(TScoreRun(S, false).ScoreFile(Dir / "bad.tif"), EUserError);
  EXPECT_THROW(TScoreRun(S, false).ScoreFile(Dir / "bad.pdf"), EUserError);
  EXPECT_THROW(TScoreRun(S, false).ScoreFile(Dir / "none.tif"), EUserError);
  EXPECT_FALSE(Dir.Has("bad.TIF"));
}

TEST_F(TScoreFile, PdfWithoutPagesStopsInsteadOfScoringAnOlderTif) {
  WriteTiff(Dir / "empty.TIF", Students(1)); // from some earlier day
  WritePdf(Dir / "empty.pdf", {});
  EXPECT_THROW(TScoreRun(S, false).ScoreFile(Dir / "empty.pdf"), EUserError);
  EXPECT_TRUE(S.kbmData.IsEmpty());
}

TEST(PdfUtils, ConvertWritesEveryPageAndNothingForAnEmptyPdf) {
  TTempFolder dir;
  WritePdf(dir / "two.pdf", {StudentSheet("1001", kKey), StudentSheet("1002", kKey)});
  WriteTiff(dir / "two.TIF", {TBitPage(10, 10)});
  ConvertPdfToTiff(dir / "two.pdf", dir / "two.TIF"); // replaces, as asked
  std::vector<TBitPage> pages = LoadImagePages(dir / "two.TIF");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].Width(), 1700);
  WritePdf(dir / "none.pdf", {});
  ConvertPdfToTiff(dir / "none.pdf", dir / "none.TIF");
  EXPECT_FALSE(dir.Has("none.TIF"));
  // A folder that cannot take the file: the message names the file the
  // teacher would look for, not the temporary one, and says why.
  WriteText(dir / "notes", "");
  try {
    ConvertPdfToTiff(dir / "two.pdf", dir / "notes/two.TIF");
    FAIL() << "written into a file";
  } catch (const EUserError &e) {
    EXPECT_EQ(e.what(),
              "Cannot write the file \"" + dir / "notes/two.TIF" + "\": \"" + dir / "notes" + "\" is not a folder.");
  }
}

// A long file scored a second time (after a cancelled run, say) repeats every
// student: one box at the end names the pages instead of one box per page.
TEST_F(TScoreFile, RepeatedStudentsOfALongFileComeInOneBoxAtTheEnd) {
  WriteTiff(Dir / "class.tif", Students(3));
  TScoreRun(S, false).ScoreFile(Dir / "class.tif");
  ASSERT_TRUE(Prompts.Messages().empty());
  TScoreRun(S, false).ScoreFile(Dir / "class.tif");
  const std::string file = "File: " + Dir / "class.tif";
  EXPECT_EQ(Prompts.Messages(),
            (std::vector<std::string>{"All scores have been recorded for this ID already.\r\nIt is possible that a "
                                      "sheet has been scanned twice or there is an extra sheet for this ID\r\n" +
                                      file + ", page 1\r\n\r\nThe same for 2 more sheets:\r\n" + file + ", page 2\r\n" +
                                      file + ", page 3"}));
}
