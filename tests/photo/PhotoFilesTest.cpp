// Photo files among the other sheet images: listed, scored through the page
// file made beside them, and turned upright as the camera said.
#include "AcquisitionFixture.h"
#include "PhotoSheets.h"
#include "uDerivedFiles.h"
#include "uPhotoDecode.h"
#include "uSheetFileNames.h"
#include "uSheetPages.h"

#include <gtest/gtest.h>

TEST(PhotoFiles, PhotosAreSheetImagesInAnyCase) {
  for (const char *name : {"a.jpg", "a.JPG", "a.Jpeg", "a.png", "a.PNG"}) {
    EXPECT_TRUE(IsSheetImageName(name)) << name;
    EXPECT_TRUE(IsPdfOrPhotoName(name)) << name;
  }
  for (const char *name : {"a.tif", "a.gif", "a.jpg.txt", "jpg"}) EXPECT_FALSE(IsPhotoName(name)) << name;
}

namespace {
// A JPEG with an EXIF block whose orientation tag says `orientation`, in
// Motorola or Intel byte order.
std::string WithOrientation(const std::string &jpeg, int orientation, bool motorola) {
  const auto u16 = [&](unsigned v) {
    return motorola ? std::string{char(v >> 8), char(v & 255)} : std::string{char(v & 255), char(v >> 8)};
  };
  const auto u32 = [&](unsigned v) {
    return motorola ? u16(v >> 16) + u16(v & 0xFFFF) : u16(v & 0xFFFF) + u16(v >> 16);
  };
  const std::string tiff = (motorola ? std::string("MM") : std::string("II")) + u16(42) + u32(8) + u16(1) +
                           u16(0x0112) + u16(3) + u32(1) + u16(unsigned(orientation)) + u16(0) + u32(0);
  const std::string app1 = std::string("Exif\0\0", 6) + tiff;
  return jpeg.substr(0, 2) + "\xFF\xE1" + std::string{char((app1.size() + 2) >> 8), char((app1.size() + 2) & 255)} +
         app1 + jpeg.substr(2);
}

// A 40 × 20 picture, dark in its top-left quarter only.
TGrayImage Corner() {
  TGrayImage g;
  g.Width = 40, g.Height = 20;
  g.Pixels.assign(800, 230);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) g.Row(y)[x] = 20;
  return g;
}
} // namespace

TEST(PhotoFiles, TheCameraOrientationIsApplied) {
  // Where the dark quarter ends up, and the picture's shape, for each tag.
  const struct {
    int Orientation;
    bool Tall;
    int DarkX, DarkY; // a point well inside the dark quarter (0 or 1 per axis: which half)
  } cases[] = {{1, false, 0, 0}, {2, false, 1, 0}, {3, false, 1, 1}, {4, false, 0, 1},
               {5, true, 0, 0},  {6, true, 1, 0},  {7, true, 1, 1},  {8, true, 0, 1}};
  const std::string plain = EncodeGrayJpeg(Corner(), 95);
  for (const auto &c : cases) {
    for (bool motorola : {true, false}) {
      const std::string jpeg = WithOrientation(plain, c.Orientation, motorola);
      EXPECT_EQ(ExifOrientation(jpeg), c.Orientation);
      const TGrayImage g = DecodePhoto(jpeg, "x.jpg");
      EXPECT_EQ(g.Width, c.Tall ? 20 : 40) << c.Orientation;
      const int x = c.DarkX ? g.Width * 3 / 4 : g.Width / 4, y = c.DarkY ? g.Height * 3 / 4 : g.Height / 4;
      EXPECT_LT(g.At(x, y), 80) << c.Orientation;
      EXPECT_GT(g.At(g.Width - 1 - x, g.Height - 1 - y), 180) << c.Orientation;
    }
  }
  EXPECT_EQ(ExifOrientation(plain), 1);
}

struct TPhotoFolder : TAcquisitionFixture {};

// A folder of photos and scans is scored in the case-free name order, the
// photos read ahead by the worker pool, each photo's page written beside it
// (marked as made from it) and not scored again on a later run.
TEST_F(TPhotoFolder, PhotosAreScoredThroughTheirPageFiles) {
  WriteText(Dir / "b.JPG", PhotographSheet(Students(1, 1002)[0], 11).Jpeg);
  WriteTiff(Dir / "a.tif", Students(1, 1001));
  WriteText(Dir / "C.jpeg", PhotographSheet(Students(1, 1003)[0], 12).Jpeg);
  EXPECT_EQ(CollectSheetFiles(Dir.Path()), (std::vector<std::string>{"a.tif", "b.JPG", "C.jpeg"}));
  TScoreRun run(S, false);
  run.SetJobs(2);
  run.ScoreFolder(Dir.Path());
  EXPECT_EQ(Names(run), (std::vector<std::string>{"a.tif", "b.TIF", "C.TIF"}));
  EXPECT_EQ(StudentIds(), (std::set<int64_t>{1001, 1002, 1003}));
  EXPECT_TRUE(CarriesMark(Dir / "b.TIF", DerivedMark(Dir / "b.JPG", 0)));
  TScoreRun again(S, false);
  again.ScoreFolder(Dir.Path());
  EXPECT_EQ(again.ScoredSheets().size(), 3u);
}

TEST_F(TPhotoFolder, ARefusedPhotoStopsTheRunNamingItsFile) {
  TPhotoLook far;
  far.LeastFill = far.MostFill = 0.38;
  WriteText(Dir / "far.jpg", PhotographSheet(Students(1, 1001)[0], 13, far).Jpeg);
  TScoreRun run(S, false);
  try {
    run.ScoreFolder(Dir.Path());
    FAIL() << "a photo too far away was scored";
  } catch (const EUserError &e) {
    EXPECT_NE(std::string(e.what()).find("\"" + Dir / "far.jpg" + "\""), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("hold the camera closer"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(Dir.Has("far.TIF"));
}

TEST(PhotoFiles, APhotoGivesOnePageToReadersOfWholeFiles) {
  TTempFolder dir;
  const TBitPage sheet = SeededStudentSheet(21);
  WriteText(dir / "s.png.jpg", PhotographSheet(sheet, 21).Jpeg);
  const std::vector<TBitPage> pages = SourcePages(dir / "s.png.jpg");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(ScanLineOf(pages[0]), ScanLineOf(sheet));
}
