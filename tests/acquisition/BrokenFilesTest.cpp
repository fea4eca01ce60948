// Damaged files in a scoring run: the sheets before a bad page are scored and
// stay, the run ends at the bad page with a message naming the file and the
// page, and the command line does the same.
#include "AcquisitionFixture.h"
#include "AsOrdinaryUser.h"
#include "EUserError.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

namespace {
// A three-page file of student sheets cut short inside its third page.
std::string CutThreePageTiff(const TTempFolder &dir) {
  const std::string whole = dir / "whole.tif", two = dir / "two.tif";
  WriteTiff(whole, TAcquisitionFixture::Students(3));
  WriteTiff(two, TAcquisitionFixture::Students(2));
  const auto cut = (std::filesystem::file_size(two) + std::filesystem::file_size(whole)) / 2;
  std::filesystem::resize_file(whole, cut);
  std::filesystem::remove(two);
  return whole;
}

struct TRunResult {
  int Status = -1;
  std::string Out, Err;
};

TRunResult RunCli(const std::string &arguments, const TTempFolder &dir) {
  const std::string err = dir / "stderr.txt";
  const std::string command = std::string(TALLYMERE_BIN_DIR) + "/tallymere-cli " + arguments + " 2>" + err;
  TRunResult r;
  std::unique_ptr<FILE, int (*)(FILE *)> pipe(popen(command.c_str(), "r"), pclose);
  std::array<char, 4096> buffer;
  for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;) r.Out.append(buffer.data(), n);
  const int status = pclose(pipe.release());
  r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(err);
  r.Err.assign(std::istreambuf_iterator<char>(in), {});
  return r;
}
} // namespace

using TBrokenFiles = TAcquisitionFixture;

TEST_F(TBrokenFiles, ACutMultiPageTiffScoresThePagesBeforeTheCutThenNamesThePage) {
  const std::string path = CutThreePageTiff(Dir);
  TScoreRun run(S, false);
  try {
    run.ScoreFile(path);
    FAIL() << "no error";
  } catch (const EUserError &e) {
    EXPECT_EQ(std::string(e.what()), "Page 3 of the image file \"" + path + "\" is damaged and cannot be read.");
  }
  EXPECT_EQ(Names(run), (std::vector<std::string>{"whole001.TIF", "whole002.TIF"}));
  EXPECT_EQ(StudentIds(), (std::set<int64_t>{1001, 1002}));
}

TEST_F(TBrokenFiles, TheCommandLinePrintsThePagesReadAndNamesTheBadPage) {
  const std::string path = CutThreePageTiff(Dir);
  TRunResult r = RunCli("recognise " + path, Dir);
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(std::count(r.Out.begin(), r.Out.end(), '\n'), 2 * 59);
  EXPECT_EQ(r.Err, "Page 3 of the image file \"" + path + "\" is damaged and cannot be read.\n");

  WritePdf(Dir / "empty.pdf", {});
  r = RunCli("recognise " + (Dir / "empty.pdf"), Dir);
  EXPECT_EQ(r.Status, 2);
  EXPECT_NE(r.Err.find("\"" + (Dir / "empty.pdf") + "\""), std::string::npos) << r.Err;

  // Numbers that cannot steer the recogniser are refused as wrong arguments.
  for (const char *options : {"--width 20", "--width 3.5", "--width nan", "--am nan", "--rm inf", "--am -inf"}) {
    r = RunCli(std::string("recognise ") + options + " " + path, Dir);
    EXPECT_EQ(r.Status, 64) << options << ": " << r.Err;
    EXPECT_TRUE(r.Out.empty()) << options;
  }
  r = RunCli("score --form 33004 --questions 10 --width 18 --master " + path + " " + path, Dir);
  EXPECT_EQ(r.Status, 64) << r.Err;
  EXPECT_NE(r.Err.find("The page width must be from 4 to 17 inches."), std::string::npos) << r.Err;
}

// A folder the user may not write to: the message names the page file the
// user will look for and the system's reason, not a temporary name.
TEST_F(TBrokenFiles, AReadOnlyFolderIsNamedWithTheSystemsReason) {
  const std::string folder = Dir / "readonly";
  std::filesystem::create_directory(folder);
  WriteTiff(folder + "/class.tif", Students(2));
  std::filesystem::permissions(Dir / "", std::filesystem::perms::all);
  std::filesystem::permissions(folder + "/class.tif", std::filesystem::perms::all);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all | std::filesystem::perms::others_read |
                                           std::filesystem::perms::others_exec);
  AsOrdinaryUser([&] {
    for (int jobs : {1, 2}) { // the page files written by the run, or encoded ahead by workers
      try {
        TScoreRun run(S, false);
        run.SetJobs(jobs);
        run.ScoreFile(folder + "/class.tif");
        ADD_FAILURE() << "no error";
      } catch (const EUserError &e) {
        EXPECT_EQ(std::string(e.what()), "Cannot write the file \"" + folder + "/class001.TIF\": the folder \"" +
                                             folder + "\" cannot be written to (" + std::strerror(EACCES) + ").");
      }
    }
  });
  EXPECT_TRUE(StudentIds().empty());
}
