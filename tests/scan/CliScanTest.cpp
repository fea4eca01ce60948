// "tallymere-cli scan" as a user runs it: paths on stdout, status on stderr,
// pages as the device delivered them, fed sheets read back as the originals.
#include "SaneConfig.h"
#include "SheetFiles.h"
#include "uDeskew.h"
#include "uImageFile.h"
#include "uScanFileNames.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
// Status is the exit code, or -1 when the program did not exit normally; Lines splits stdout at
// newlines without a trailing empty entry.
struct TRun {
  int Status = -1;
  std::string Out, Err;
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(Out);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
};

std::string Read(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the built program through the shell with stdout and stderr sent to files in dir; each call
// overwrites those same files.
TRun Cli(const std::string &args, const TTempFolder &dir) {
  TRun run;
  const std::string out = dir / "stdout", err = dir / "stderr";
  const int rc =
      std::system((std::string(TALLYMERE_BIN_DIR) + "/tallymere-cli " + args + " >" + out + " 2>" + err).c_str());
  run.Status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  run.Out = Read(out), run.Err = Read(err);
  return run;
}

// Drops the folder, the extension and the first two characters of the name; the rest is compared
// as a string against NowStamp.
std::string Stamp(const std::string &path) { return fs::path(path).stem().string().substr(2); }

std::string NowStamp() { return ScanStamp(LocalNow()); }

// The same sheet on every call, so the fed copies can be compared with the original's reading.
TBitPage Sheet() { return StudentSheet("3141", {1, 2, 3, 0, 5, 6, 4, 4, 2, 1}); }
} // namespace

TEST(CliScan, FeederPagesAreSavedAsAskedWithIncreasingLocalTimeNames) {
  TSaneConfig::Use();
  TTempFolder dir;
  const std::string reference = dir / "grid.pbm";
  // The test backend's Grid picture at 1 bit and 200 dpi on 215.98 × 279.474 mm: 8.503 × 200 and
  // 11.003 × 200 give 1700 × 2200 pixels, the page the CLI should save unchanged.
  ASSERT_EQ(std::system(("scanimage -d test:0 --mode Gray --depth 1 --resolution 200 -x 215.98 -y 279.474 "
                         "--test-picture Grid > " +
                         reference + " 2>/dev/null")
                            .c_str()),
            0);
  // The before and after stamps bracket the run, so every name's stamp must lie between them.
  const std::string before = NowStamp();
  TRun run =
      Cli("scan --device test:0 --out " + (dir / "out") + " --pages 3 --adf --no-deskew --set test-picture=Grid", dir);
  const std::string after = NowStamp();
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::vector<std::string> paths = run.Lines();
  ASSERT_EQ(paths.size(), 3u);
  // --no-deskew leaves out the skew line.
  EXPECT_EQ(run.Err.find("Skew"), std::string::npos);
  const TBitPage delivered = LoadImagePages(reference).front();
  for (size_t i = 0; i < paths.size(); ++i) {
    EXPECT_EQ(fs::path(paths[i]).parent_path(), fs::path(dir / "out"));
    EXPECT_GE(Stamp(paths[i]), before);
    EXPECT_LE(Stamp(paths[i]), after);
    // Names grow strictly in feed order.
    if (i > 0) EXPECT_GT(paths[i], paths[i - 1]);
    std::vector<TBitPage> pages = LoadImagePages(paths[i]);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].XResolution(), 200);
    EXPECT_TRUE(SamePixels(pages[0], delivered)) << paths[i];
  }
  // tiffinfo shows that the first page was saved one bit deep, Group 4 compressed, at 200 dpi.
  ASSERT_EQ(std::system(("tiffinfo " + paths[0] + " > " + (dir / "info") + " 2>&1").c_str()), 0);
  const std::string tags = Read(dir / "info");
  EXPECT_NE(tags.find("Image Width: 1700 Image Length: 2200"), std::string::npos) << tags;
  EXPECT_NE(tags.find("Bits/Sample: 1"), std::string::npos);
  EXPECT_NE(tags.find("CCITT Group 4"), std::string::npos);
  EXPECT_NE(tags.find("Resolution: 200, 200"), std::string::npos);
}

TEST(CliScan, ResolutionAndTheWholeFeederWithSkewLinesOnStderr) {
  TSaneConfig::Use();
  TTempFolder dir;
  // --adf without --pages takes the whole feeder, ten pages from this device; at 100 dpi an 8.5 ×
  // 11 page is 850 × 1100.
  TRun run = Cli("scan --device test:0 --out " + (dir / "out") + " --dpi 100 --adf", dir);
  ASSERT_EQ(run.Status, 0) << run.Err;
  ASSERT_EQ(run.Lines().size(), 10u);
  const TBitPage page = LoadImagePages(run.Lines()[9]).front();
  EXPECT_EQ(page.Width(), 850);
  EXPECT_EQ(page.Height(), 1100);
  EXPECT_EQ(page.XResolution(), 100);
  // The angle is padded to width and given with two decimals.
  EXPECT_NE(run.Err.find("Skew value (in degree) is     0.00\n"), std::string::npos) << run.Err;
}

TEST(CliScan, ListNamesTheDevices) {
  TSaneConfig::Use();
  TTempFolder dir;
  TRun run = Cli("scan --list", dir);
  EXPECT_EQ(run.Status, 0);
  // One tab-separated line per device: name, vendor, model and type.
  EXPECT_NE(run.Out.find("test:0\tNoname\tfrontend-tester\tvirtual device\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("pnm:0\t"), std::string::npos);
}

TEST(CliScan, FedSheetsAreReadAsTheOriginalStraightOrTurned) {
  TSaneConfig::Use();
  TTempFolder dir;
  SaveTiffG4(dir / "original.tif", Sheet());
  // The reading of the G4 TIFF original is the expected output for both scans.
  TRun original = Cli("recognise " + (dir / "original.tif"), dir);
  ASSERT_EQ(original.Status, 0);
  WritePbm(dir / "straight.pbm", Sheet());
  // Turned by 3 degrees, to be found as -3.00 and turned back.
  WritePbm(dir / "turned.pbm", RotatePage(Sheet(), 3.0));
  std::vector<std::string> status;
  for (const char *fed : {"straight.pbm", "turned.pbm"}) {
    // The pnm backend scans the file named by its filename option.
    TRun run = Cli("scan --device pnm:0 --out " + (dir / "out") + " --set filename=" + (dir / fed), dir);
    ASSERT_EQ(run.Status, 0) << run.Err;
    ASSERT_EQ(run.Lines().size(), 1u) << fed; // no feeder: one page
    TRun read = Cli("recognise " + run.Lines()[0], dir);
    EXPECT_EQ(read.Out, original.Out) << fed;
    status.push_back(run.Err);
  }
  ASSERT_EQ(status[0].rfind("Skew value (in degree) is ", 0), 0u);
  // A small measured angle of -0.03 on the straight sheet is accepted as well as 0.00.
  EXPECT_TRUE(status[0] == "Skew value (in degree) is     0.00\n" ||
              status[0] == "Skew value (in degree) is    -0.03\n")
      << status[0];
  EXPECT_EQ(status[1], "Skew value (in degree) is    -3.00\n"); // turned back by the angle found
}

TEST(CliScan, AnUnknownDeviceIsNamedAndNothingIsWritten) {
  TSaneConfig::Use();
  TTempFolder dir;
  // An unknown device fails with nothing on stdout and no out folder created.
  TRun run = Cli("scan --device nosuch:0 --out " + (dir / "out"), dir);
  EXPECT_NE(run.Status, 0);
  EXPECT_TRUE(run.Out.empty());
  EXPECT_NE(run.Err.find("\"nosuch:0\""), std::string::npos) << run.Err;
  EXPECT_FALSE(fs::exists(dir / "out"));
  // 250 dpi is refused as a usage error with exit status 64.
  TRun usage = Cli("scan --device test:0 --out " + (dir / "out") + " --dpi 250", dir);
  EXPECT_EQ(usage.Status, 64);
}
