// A folder run reading its sheets on several cores gives what a run reading
// every sheet itself gives: the same records in the same order, the same
// messages, the same sheets scored, and the same stop at a bad sheet.
#include "AcquisitionFixture.h"
#include "EUserError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {
struct TKeyedSession : TSessionFixture {
  TKeyedSession() : TSessionFixture(10) { SetMaster({"A", "B", "C", "D", "E", "F", "A", "B", "C", "D"}); }
};

struct TRunOutcome {
  std::vector<std::string> Scored, Messages;
  std::vector<std::string> Records; // RecNo, ID and answers of each record, in table order
  std::string Error;
};

// A folder run, or (with `files`) a run over scanned files in list order.
TRunOutcome Score(const std::string &folder, int jobs, const std::vector<std::string> &files = {}) {
  TKeyedSession f;
  TScoreRun run(f.S, false);
  run.SetJobs(jobs);
  TRunOutcome out;
  try {
    if (files.empty())
      run.ScoreFolder(folder);
    else
      run.ScoreSheetList(files);
  } catch (const EUserError &e) {
    out.Error = e.what();
  }
  out.Scored = run.ScoredSheets();
  out.Messages = f.Prompts.Messages();
  for (f.S.kbmData.First(); !f.S.kbmData.Eof(); f.S.kbmData.Next()) {
    std::string record = f.S.kbmData.AsString("RecNo") + " " + f.S.kbmData.AsString("IDNo");
    for (int q = 1; q <= 10; ++q) record += " " + f.S.kbmData.AsString("Q" + std::to_string(q));
    out.Records.push_back(record);
  }
  return out;
}
} // namespace

using TScorePipeline = TAcquisitionFixture;

TEST_F(TScorePipeline, SeveralJobsScoreExactlyLikeOne) {
  // Sheets out of ID order, a student on two files, a sheet whose ID cannot
  // be read (a message, the run goes on), a two-page file and a PDF among
  // single pages, then a torn sheet that ends the run before the last files.
  std::vector<TBitPage> sheets = Students(12, 2001);
  std::swap(sheets[1], sheets[7]);
  sheets[4] = StudentSheet("2003", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  sheets[9] = StudentSheet("20 1", kKey); // a digit left blank
  for (size_t i = 0; i < sheets.size(); ++i) WriteTiff(Dir / ("s" + std::to_string(10 + i) + ".tif"), {sheets[i]});
  WriteTiff(Dir / "s15b.tif", Students(2, 3001));
  WritePdf(Dir / "s16b.pdf", Students(1, 3003));
  TTestSheet torn(200);
  torn.EraseRightReference();
  WriteTiff(Dir / "s19b.tif", {torn.Page()});

  const TRunOutcome one = Score(Dir.Path(), 1);
  ASSERT_EQ(one.Error.rfind("Cannot Find Right Reference mark. Invalid graphic or bad scan.  Cannot Score Image.", 0),
            0u);
  ASSERT_EQ(one.Messages.size(), 1u) << "the unreadable ID";
  ASSERT_GE(one.Records.size(), 10u);
  for (int jobs : {2, 3}) {
    // The derived files of the first run are found again, as a second run finds them.
    const TRunOutcome many = Score(Dir.Path(), jobs);
    EXPECT_EQ(many.Error, one.Error) << jobs;
    EXPECT_EQ(many.Messages, one.Messages) << jobs;
    EXPECT_EQ(many.Records, one.Records) << jobs;
    EXPECT_EQ(many.Scored, Score(Dir.Path(), 1).Scored) << jobs;
  }
  // The scanning window's list: one-page files, the torn one in the middle.
  const std::vector<std::string> scanned{Dir / "s12.tif", Dir / "s19.tif", Dir / "s19b.tif", Dir / "s10.tif"};
  const TRunOutcome listed = Score(Dir.Path(), 1, scanned);
  ASSERT_FALSE(listed.Error.empty());
  const TRunOutcome listedMany = Score(Dir.Path(), 2, scanned);
  EXPECT_EQ(listedMany.Error, listed.Error);
  EXPECT_EQ(listedMany.Records, listed.Records);
  EXPECT_EQ(listedMany.Scored, listed.Scored);
}

namespace {
// Every file of a folder with its bytes.
std::map<std::string, std::string> FolderFiles(const std::string &folder) {
  std::map<std::string, std::string> files;
  for (const auto &entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()].assign(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

std::string Unplaced(std::string text, const std::string &folder) {
  for (size_t at; (at = text.find(folder)) != std::string::npos;) text.replace(at, folder.size(), "<dir>");
  return text;
}
} // namespace

TEST(TScorePipelinePages, PagesOfLongFilesReadAheadScoreAndWriteExactlyLikeOneJob) {
  // Fresh folders (no page files yet): a three-page TIFF, a three-page and a
  // one-page PDF, then a file whose third page cannot be recognised, or one cut inside its
  // third page. The run writes the same page files and stops at the same page.
  TTempFolder torn, cut;
  for (const TTempFolder *dir : {&torn, &cut}) {
    WriteTiff(*dir / "a.tif", TAcquisitionFixture::Students(3, 1001));
    WritePdf(*dir / "b.pdf", TAcquisitionFixture::Students(3, 2001));
    WritePdf(*dir / "b1.pdf", TAcquisitionFixture::Students(1, 2501));
  }
  std::vector<TBitPage> tornPages = TAcquisitionFixture::Students(4, 3001);
  TTestSheet tornSheet(200);
  tornSheet.EraseRightReference();
  tornPages[2] = tornSheet.Page();
  WriteTiff(torn / "c.tif", tornPages);
  WriteTiff(cut / "c.tif", TAcquisitionFixture::Students(3, 3001));
  WriteTiff(cut / "two.tif", TAcquisitionFixture::Students(2, 3001));
  std::filesystem::resize_file(
      cut / "c.tif", (std::filesystem::file_size(cut / "c.tif") + std::filesystem::file_size(cut / "two.tif")) / 2);
  std::filesystem::remove(cut / "two.tif");

  for (const TTempFolder *dir : {&torn, &cut}) {
    TTempFolder copy;
    std::filesystem::copy(dir->Path(), copy.Path(), std::filesystem::copy_options::recursive);
    const TRunOutcome one = Score(dir->Path(), 1), two = Score(copy.Path(), 2);
    ASSERT_TRUE(one.Error.find("c.tif, page 3") != std::string::npos ||
                one.Error.find("Page 3 of the image file \"" + dir->Path() + "/c.tif\"") != std::string::npos)
        << one.Error;
    EXPECT_EQ(Unplaced(two.Error, copy.Path()), Unplaced(one.Error, dir->Path()));
    EXPECT_EQ(two.Records, one.Records);
    EXPECT_EQ(two.Records.size(), 9u);
    EXPECT_EQ(two.Messages, one.Messages);
    ASSERT_EQ(two.Scored.size(), one.Scored.size());
    for (size_t i = 0; i < one.Scored.size(); ++i)
      EXPECT_EQ(Unplaced(two.Scored[i], copy.Path()), Unplaced(one.Scored[i], dir->Path()));
    EXPECT_EQ(FolderFiles(copy.Path()), FolderFiles(dir->Path()));
  }
}
