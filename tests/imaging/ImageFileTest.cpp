// Image files to one-bit pages and back.
#include "EImageError.h"
#include "GreyTiff.h"
#include "uImageFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
// An odd-sized page with dark shapes across word boundaries.
TBitPage Pattern(int seed) {
  TBitPage page(101 + seed, 37, 300, 300);
  page.FillRect(3 + seed, 2, 40, 9, true);
  page.FillRect(31, 20, 97, 36, true);
  page.SetBlack(100 + seed, 0, true);
  return page;
}

bool SameBits(const TBitPage &a, const TBitPage &b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

class ImageFiles : public ::testing::Test {
protected:
  void SetUp() override {
    FDir = fs::temp_directory_path() / ("tallymere-imaging-" + std::to_string(::getpid()));
    fs::create_directories(FDir);
  }
  void TearDown() override { fs::remove_all(FDir); }
  std::string File(const std::string &name) { return (FDir / name).string(); }
  void Write(const std::string &name, const std::string &bytes) {
    std::ofstream(File(name), std::ios::binary) << bytes;
  }
  fs::path FDir;
};
} // namespace

TEST_F(ImageFiles, GroupFourPagesSaveAppendAndLoadBitForBit) {
  SaveTiffG4(File("a.tif"), Pattern(0));
  AppendTiffG4(File("a.tif"), Pattern(5));
  AppendTiffG4(File("new.tif"), Pattern(1)); // appending to no file starts one
  auto pages = LoadImagePages(File("a.tif"));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(SameBits(pages[0], Pattern(0)));
  EXPECT_TRUE(SameBits(pages[1], Pattern(5)));
  EXPECT_EQ(pages[0].XResolution(), 300);
  EXPECT_EQ(LoadImagePages(File("new.tif")).size(), 1u);
  SaveTiffG4(File("a.tif"), Pattern(2)); // saving replaces
  ASSERT_EQ(LoadImagePages(File("a.tif")).size(), 1u);
  auto fromMemory = DecodeImagePages(EncodeTiffG4(Pattern(3)), "memory");
  ASSERT_EQ(fromMemory.size(), 1u);
  EXPECT_TRUE(SameBits(fromMemory[0], Pattern(3)));
}

TEST_F(ImageFiles, GreyFramesAreDitheredOnLoad) {
  // A grey sheet as a scanner in grey mode sends it: black and white areas
  // stay solid, a mid-grey area comes out about half dark.
  const int w = 64, h = 32;
  std::vector<uint8_t> grey(w * h, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) grey[y * w + x] = x < 16 ? 0 : x < 48 ? 128 : 255;
  Write("grey.tif", GreyTiff(grey, w, h));
  auto pages = LoadImagePages(File("grey.tif"));
  ASSERT_EQ(pages.size(), 1u);
  const TBitPage &p = pages[0];
  EXPECT_EQ(p.CountBlack(0, 0, 16, h), 16 * h);
  EXPECT_EQ(p.CountBlack(48, 0, w, h), 0);
  EXPECT_NEAR(double(p.CountBlack(16, 0, 48, h)) / (32 * h), 0.5, 0.05);
  // Another format than TIFF goes the same way.
  std::string pgm = "P5\n2 1\n255\n";
  pgm += char(0), pgm += char(255);
  auto fromPgm = DecodeImagePages(pgm, "x.pgm");
  ASSERT_EQ(fromPgm.size(), 1u);
  EXPECT_EQ(fromPgm[0].Pixel(0, 0), 0);
  EXPECT_EQ(fromPgm[0].Pixel(1, 0), 1);
}

TEST_F(ImageFiles, BrokenOrMissingFilesRaiseAMessageNamingTheFile) {
  const std::string good = EncodeTiffG4(Pattern(0));
  Write("empty.tif", "");
  Write("text.tif", "this is not an image at all, just words");
  Write("half.tif", good.substr(0, good.size() / 2));
  Write("header.tif", good.substr(0, 8) + std::string(200, '\x7f'));
  for (std::string name : {"missing.tif", "empty.tif", "text.tif", "half.tif", "header.tif"}) {
    try {
      LoadImagePages(File(name));
      ADD_FAILURE() << name << " loaded";
    } catch (const EImageError &e) {
      EXPECT_NE(std::string(e.what()).find(File(name)), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(SaveTiffG4(File("no/such/folder/x.tif"), Pattern(0)), EImageError);
  fs::create_directories(File("sheets.tif"));
  try {
    LoadImagePages(File("sheets.tif"));
    ADD_FAILURE() << "a folder loaded";
  } catch (const EImageError &e) {
    EXPECT_EQ(std::string(e.what()), "\"" + File("sheets.tif") + "\" is a folder, not an image file.");
  }
}
