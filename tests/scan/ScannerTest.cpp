// The device layer over the real scanner library: devices, the one-bit
// set-up, the page loop's ends, and faults that name the device.
#include "EScanError.h"
#include "SaneConfig.h"
#include "SheetFiles.h"
#include "TScanner.h"
#include "uImageFile.h"

#include <gtest/gtest.h>

namespace {
// The "source" option's text when the feeder is selected.
const std::string kFeeder = "Automatic Document Feeder";

// The stop flag is never set here, so the run ends only at the page count or when the device runs
// out of pages.
std::vector<TBitPage> Scan(TScanner &scanner, int pages, bool feeder) {
  std::vector<TBitPage> got;
  TScanStop stop;
  scanner.ScanPages(
      pages, feeder, [&](TBitPage p) { got.push_back(std::move(p)); }, nullptr, stop);
  return got;
}

// Only the resolution and the feeder choice are set; every other request field keeps its default.
TScanRequest Request(int dpi, bool feeder) {
  TScanRequest r;
  r.Dpi = dpi;
  r.UseFeeder = feeder;
  return r;
}
} // namespace

TEST(Scanner, ListsTheConfiguredDevices) {
  // SANE_CONFIG_DIR must be set before the library first reads its configuration; otherwise the
  // "test" and "pnm" devices might not be listed.
  TSaneConfig::Use();
  std::vector<std::string> names;
  for (const TScanDevice &d : ScanDevices()) names.push_back(d.Name);
  EXPECT_NE(std::find(names.begin(), names.end(), "test:0"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "pnm:0"), names.end());
}

TEST(Scanner, FeederPagesAreOneBitLetterPagesWithTheDevicesPixels) {
  TSaneConfig::Use();
  TTempFolder dir;
  // The same page as the library's own command-line front end writes it.
  const std::string reference = dir / "grid.pbm";
  // The command-line scan must exit with 0. It uses the same device, mode, depth, resolution and
  // scan area, so its output is the reference for a pixel-by-pixel comparison.
  ASSERT_EQ(std::system(("scanimage -d test:0 --mode Gray --depth 1 --resolution 200 -x 215.98 -y 279.474 "
                         "--test-picture Grid > " +
                         reference + " 2>/dev/null")
                            .c_str()),
            0);
  TScanner scanner("test:0");
  TScanSetup setup = scanner.Configure(Request(200, true));
  scanner.SetOption("test-picture", "Grid");
  EXPECT_TRUE(setup.Feeder);
  EXPECT_EQ(scanner.OptionText("source"), kFeeder);
  // The test device offers no line-art mode, so one-bit pages come from grey mode at depth 1.
  EXPECT_EQ(scanner.OptionText("mode"), "Gray"); // no "Lineart" here: grey at one bit
  EXPECT_EQ(scanner.OptionText("depth"), "1");
  std::vector<TBitPage> pages = Scan(scanner, -1, true);
  ASSERT_EQ(pages.size(), 10u); // the device's feeder holds ten
  const TBitPage expected = LoadImagePages(reference).front();
  for (const TBitPage &p : pages) {
    EXPECT_EQ(p.XResolution(), 200);
    EXPECT_TRUE(SamePixels(p, expected));
  }
}

// Letter paper is 8.5 × 11 inches, so 100 dpi gives 850 × 1100, 200 dpi gives 1700 × 2200 and 300
// dpi gives 2550 × 3300.
TEST(Scanner, PageCountsAndResolutions) {
  TSaneConfig::Use();
  struct TCase {
    int dpi, pages;
    bool feeder;
    size_t count;
    int width, height;
  };
  // A flatbed never empties: "all pages" there is the one on the glass.
  for (const TCase &c :
       {TCase{100, 3, true, 3, 850, 1100}, TCase{300, -1, false, 1, 2550, 3300}, TCase{200, 2, false, 2, 1700, 2200}}) {
    TScanner scanner("test:0");
    scanner.Configure(Request(c.dpi, c.feeder));
    std::vector<TBitPage> pages = Scan(scanner, c.pages, c.feeder);
    ASSERT_EQ(pages.size(), c.count) << c.dpi;
    EXPECT_EQ(pages[0].Width(), c.width);
    EXPECT_EQ(pages[0].Height(), c.height);
    EXPECT_EQ(pages[0].YResolution(), c.dpi);
    // Every pixel of the test picture is black, so the count equals width × height, computed in 64
    // bits.
    EXPECT_EQ(pages[0].CountBlack(0, 0, c.width, c.height), int64_t(c.width) * c.height); // "Solid black"
  }
}

TEST(Scanner, TheFileReaderDeliversTheFileBitForBitOnce) {
  TSaneConfig::Use();
  TTempFolder dir;
  // A width of 203 is not a multiple of 8, so each line ends in a partial byte; the pixel at (202,
  // 60) checks that the last bit of the last line arrives.
  TBitPage page(203, 61);
  page.FillRect(5, 5, 150, 20, true);
  page.SetBlack(202, 60, true);
  WritePbm(dir / "page.pbm", page);
  TScanner scanner("pnm:0");
  TScanSetup setup = scanner.Configure(Request(300, true));
  // With no feeder, a request for all pages (-1) gives the single file once.
  EXPECT_FALSE(setup.Feeder); // it has none: one page is the whole batch
  scanner.SetOption("filename", dir / "page.pbm");
  std::vector<TBitPage> pages = Scan(scanner, -1, setup.Feeder);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(SamePixels(pages[0], page));
  EXPECT_EQ(pages[0].XResolution(), 300); // its resolution is an integer list
}

TEST(Scanner, GreyPagesAreMadeBlackAndWhite) {
  TSaneConfig::Use();
  TTempFolder dir;
  // A 40 × 3 grey image: the first 10 columns are 0 (black) and the rest 255 (white), so 10 × 3 =
  // 30 black pixels are expected on the left and none on the right.
  std::string pgm = "P5\n40 3\n255\n";
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 40; ++x) pgm += static_cast<char>(x < 10 ? 0 : 255);
  WriteText(dir / "grey.pgm", pgm);
  TScanner scanner("pnm:0");
  scanner.Configure(Request(200, false));
  scanner.SetOption("filename", dir / "grey.pgm");
  std::vector<TBitPage> pages = Scan(scanner, 1, false);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].CountBlack(0, 0, 10, 3), 30);
  EXPECT_EQ(pages[0].CountBlack(10, 0, 40, 3), 0);
}

TEST(Scanner, StopAfterPageEndsTheRunWithThePageBeingRead) {
  TSaneConfig::Use();
  TScanner scanner("test:0");
  scanner.Configure(Request(100, true));
  TScanStop stop;
  int pages = 0;
  scanner.ScanPages(
      -1, true, [&](TBitPage) { stop.AfterPage = ++pages == 2; }, nullptr, stop);
  EXPECT_EQ(pages, 2);
}

TEST(Scanner, FaultsNameTheDeviceAndKeepEarlierPages) {
  TSaneConfig::Use();
  EXPECT_THROW(
      try { TScanner("test:7"); } catch (const EScanError &e) {
        EXPECT_STREQ(e.what(), "There is no scanner \"test:7\".");
        throw;
      },
      EScanError);
  TScanner scanner("test:0");
  // The device is still held by scanner, so a second open must fail as busy.
  try {
    TScanner second("test:0");
    FAIL() << "opened twice";
  } catch (const EScanError &e) {
    EXPECT_STREQ(e.what(), "The scanner \"test:0\" is busy: another program is using it.");
  }
  scanner.Configure(Request(100, true));
  // The device stops answering while the third page is read.
  int pages = 0;
  TScanStop stop;
  try {
    scanner.ScanPages(
        -1, true,
        [&](TBitPage) {
          // The error value is set after page 2 is delivered, so reading page 3 fails; pages
          // delivered before the fault stay with the consumer.
          if (++pages == 2) scanner.SetOption("read-return-value", "SANE_STATUS_IO_ERROR");
        },
        nullptr, stop);
    FAIL() << "the fault was not reported";
  } catch (const EScanError &e) {
    EXPECT_EQ(std::string(e.what()), "The scanner \"test:0\" stopped at page 3: it does not answer any more "
                                     "(disconnected or switched off?).");
  }
  EXPECT_EQ(pages, 2);
  // An unknown option name and a value the option cannot take both raise EScanError.
  EXPECT_THROW(scanner.SetOption("no-such-option", "1"), EScanError);
  EXPECT_THROW(scanner.SetOption("depth", "deep"), EScanError);
}
