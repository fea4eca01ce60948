// Scanned pages: time-stamped names that never collide, straightening, and
// saving as one-page Group 4 TIFF files.
#include "EUserError.h"
#include "SheetFiles.h"
#include "TraceLog.h"
#include "uDeskew.h"
#include "uImageFile.h"
#include "uImageScore.h"
#include "uScanPageSaver.h"

#include <gtest/gtest.h>

namespace {
// Both sides of each comparison go through this one reader with the same settings (59 rows, 15
// positions, thresholds 22 and 70, 8.5 inch page), so a difference in the returned lines of page 1
// comes from the pixels alone.
std::vector<std::string> RowsOf(const TBitPage &page) {
  TImagePages image{page};
  TImageScore score;
  score.SetRows(59);
  score.SetPositions(15);
  score.SetAMThreshold(22);
  score.SetRMThreshold(70);
  score.SetPageWidth(8.5);
  score.Recognise(image);
  return score.PageLines(1);
}

// A sheet with ID 4711 and five marks whose first arguments run from 1 to 70, so the marks reach
// from the top of the sheet well down it.
TSheetRows MarkedRows() {
  TSheetRows rows(4);
  rows.Id("4711").Mark(1, 1).Mark(2, 3).Mark(5, 6).Mark(40, 2).Mark(70, 4);
  return rows;
}

// While it lives, the local clock reads FTime; a test can assign FTime to move time. The lambda
// captures this, so the clock must not be read after destruction, which is why the destructor puts
// back the default clock with nullptr.
class TFixedClock {
public:
  explicit TFixedClock(TLocalTime t) : FTime(t) {
    SetLocalClock([this] { return FTime; });
  }
  ~TFixedClock() { SetLocalClock(nullptr); }
  TLocalTime FTime;
};
} // namespace

// Year, month, day, hour, minute, second and millisecond, each zero-padded, give 17 digits; 8 ms
// becomes "008".
TEST(ScanNames, StampAndMillisecondCarry) {
  EXPECT_EQ(ScanStamp({2024, 1, 31, 14, 25, 1, 123}), "20240131142501123");
  EXPECT_EQ(ScanStamp({2024, 3, 4, 5, 6, 7, 8}), "20240304050607008");
  struct {
    TLocalTime from;
    std::string next;
  } cases[] = {{{2024, 1, 31, 14, 25, 1, 123}, "20240131142501124"},
               {{2024, 1, 31, 14, 25, 59, 999}, "20240131142600000"},
               {{2024, 2, 29, 23, 59, 59, 999}, "20240301000000000"},
               {{2023, 12, 31, 23, 59, 59, 999}, "20240101000000000"}};
  for (const auto &c : cases) EXPECT_EQ(ScanStamp(NextMillisecond(c.from)), c.next);
}

// The clock stays fixed, and a foreign file already holds the ...124 name, so the namer skips it
// and still hands out names later than the previous one.
TEST(ScanNames, SameMillisecondOrClockSetBackStillGivesNewIncreasingNames) {
  TTempFolder dir;
  const std::string folder = dir.Path() + "/";
  TFixedClock clock({2024, 1, 31, 14, 25, 1, 123});
  WriteText(dir / "Ov20240131142501124.tif", "someone else's page");
  TScanFileNamer namer;
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) names.push_back(namer.Reserve(folder));
  // After the clock goes back, the next name is 127, one past the last one handed out, not a name
  // from 13:00.
  clock.FTime = {2024, 1, 31, 13, 0, 0, 0}; // set back an hour
  names.push_back(namer.Reserve(folder));
  EXPECT_EQ(names, (std::vector<std::string>{folder + "Ov20240131142501123.tif", folder + "Ov20240131142501125.tif",
                                             folder + "Ov20240131142501126.tif", folder + "Ov20240131142501127.tif"}));
  std::ifstream kept(dir / "Ov20240131142501124.tif");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "someone else's page");
}

// The folder path is an ordinary file. Only the start of the message is fixed; the system's reason
// after it varies, so the test checks the prefix with rfind at 0.
TEST(ScanNames, AFolderThatCannotTakeFilesIsNamed) {
  TTempFolder dir;
  WriteText(dir / "file", "");
  TScanFileNamer namer;
  try {
    namer.Reserve(dir / "file/");
    FAIL();
  } catch (const EUserError &e) {
    // The system's reason follows, in the user's language.
    const std::string start = "Cannot save scanned pages in the folder \"" + (dir / "file/") + "\": ";
    EXPECT_EQ(std::string(e.what()).rfind(start, 0), 0u) << e.what();
  }
}

TEST(Deskew, ARotatedSheetIsReadAsIntendedOnceStraightened) {
  const TBitPage sheet = DrawSheet(MarkedRows());
  // Rotating by +3 and -2 degrees must give a measured angle of the opposite sign within 0.2
  // degrees, and the straightened sheet must read like the unrotated one.
  for (double degrees : {3.0, -2.0}) {
    TBitPage turned = RotatePage(sheet, degrees);
    TSkew skew;
    TBitPage straight = DeskewPage(turned, skew);
    ASSERT_TRUE(skew.Found) << degrees;
    EXPECT_NEAR(skew.Angle, -degrees, 0.2);
    EXPECT_EQ(RowsOf(straight), RowsOf(sheet)) << degrees;
  }
}

// A white page and a solid black page have no lines to measure: no skew is found and the black
// pixel count stays unchanged.
TEST(Deskew, PagesWithoutLinesAreLeftAlone) {
  TBitPage white(400, 500), black(400, 500);
  black.FillRect(0, 0, 400, 500, true);
  for (const TBitPage *p : {&white, &black}) {
    TSkew skew;
    TBitPage out = DeskewPage(*p, skew);
    EXPECT_FALSE(skew.Found);
    EXPECT_EQ(out.CountBlack(0, 0, 400, 500), p->CountBlack(0, 0, 400, 500));
  }
}

TEST(ScanSaver, SavesOneBitG4AtTheScannedResolutionWithStatusAndTrace) {
  TTempFolder dir;
  std::vector<std::string> trace, status;
  SetTraceSink([&](const std::string &line) { trace.push_back(line); });
  TBitPage page = RotatePage(DrawSheet(MarkedRows()), 3.0);
  page.SetResolution(200, 200);
  TScanPageSaver saver(dir.Path() + "/", true);
  saver.Status = [&](const std::string &s) { status.push_back(s); };
  const std::string path = saver.Save(page);
  // The sink captures the local vector by reference, so it is removed before any assertion can end
  // the test and leave it pointing at a dead local.
  SetTraceSink(nullptr);
  EXPECT_EQ(trace, std::vector<std::string>{"SaveFile: " + path});
  ASSERT_EQ(status.size(), 2u);
  EXPECT_EQ(status[0], "DESKEWING");
  EXPECT_EQ(status[1].substr(0, 26), "Skew value (in degree) is ");
  // The status is a 26-character prefix followed by the angle printed 8 wide.
  EXPECT_EQ(status[1].size(), 26u + 8u); // "%8.2f"
  const std::vector<TBitPage> saved = LoadImagePages(path);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].XResolution(), 200);
  EXPECT_EQ(RowsOf(saved[0]), RowsOf(DrawSheet(MarkedRows())));
}

TEST(ScanSaver, SkewTextIsEightWideWithTwoDecimalsAndThePoint) {
  EXPECT_EQ(SkewStatus(0), "Skew value (in degree) is     0.00");
  EXPECT_EQ(SkewStatus(-3), "Skew value (in degree) is    -3.00");
  // Each value is right-aligned in 8 characters with two decimals: -3 becomes "   -3.00", and
  // 2.03125 rounds to "2.03".
  EXPECT_EQ(SkewStatus(2.03125), "Skew value (in degree) is     2.03");
}

TEST(ScanSaver, WithoutDeskewThePageIsSavedAsDeliveredAndNothingIsSaid) {
  TTempFolder dir;
  TBitPage page = RotatePage(DrawSheet(MarkedRows()), 2.0);
  page.SetResolution(300, 300);
  // A copy taken before Save, so the comparison does not depend on what Save does to the page it
  // is handed.
  const TBitPage delivered = page;
  bool said = false;
  TScanPageSaver saver(dir.Path() + "/", false);
  saver.Status = [&](const std::string &) { said = true; };
  const std::string path = saver.Save(page);
  EXPECT_FALSE(said);
  const TBitPage saved = LoadImagePages(path).front();
  EXPECT_EQ(saved.XResolution(), 300);
  EXPECT_EQ(saved.CountBlack(0, 0, saved.Width(), saved.Height()),
            delivered.CountBlack(0, 0, delivered.Width(), delivered.Height()));
}
