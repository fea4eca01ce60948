// A camera's photo saved like a scanned page: the next time-stamped name
// ending ".jpg" in the save folder, listed and shown in the scanning window,
// a JPEG that keeps the picture; a folder that cannot take it is reported
// and leaves nothing behind.
#include "CameraScenes.h"
#include "EUserError.h"
#include "TScriptedPrompts.h"
#include "uMultiPageScan.h"

#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
struct TNoDialogs : IScanDialogs {
  std::optional<std::string> ChooseSource(const std::vector<TScanDevice> &, const std::string &) override {
    return std::nullopt;
  }
  bool EditDeviceOptions(TScanner &) override { return false; }
};

// The mean grey difference between a picture and a saved photo of it.
double MeanDifference(const TGrayImage &picture, const QImage &photo) {
  double total = 0;
  for (int y = 0; y < picture.Height; ++y)
    for (int x = 0; x < picture.Width; ++x) total += std::abs(int(picture.At(x, y)) - qGray(photo.pixel(x, y)));
  return total / double(picture.Pixels.size());
}

struct TPhotoSave : ::testing::Test {
  QTemporaryDir Dir;
  TScriptedPrompts Prompts;
  TNoDialogs Dialogs;
  TMultiPageScan Scan{Prompts, Dialogs};
  // A sheet on a desk with a gradient across, so rows or columns out of place show.
  TGrayImage Photo = [] {
    TGrayImage p = Picture({{40, 20, 60, 80}}, 1, 320, 240);
    for (int y = 0; y < p.Height; ++y)
      for (int x = 0; x < 30; ++x) p.Row(y)[x] = uint8_t(y);
    return p;
  }();
};
} // namespace

TEST_F(TPhotoSave, SavedListedAndShownLikeAScannedPage) {
  Scan.SaveFolder = Dir.path().toStdString() + "/Images/";
  const std::string first = Scan.SavePhoto(Photo), second = Scan.SavePhoto(Photo);
  for (const std::string &path : {first, second}) {
    const std::string name = fs::path(path).filename().string();
    EXPECT_EQ(fs::path(path).parent_path().string() + "/", Scan.SaveFolder);
    EXPECT_EQ(name.substr(0, 2), "Ov");
    EXPECT_EQ(name.size(), std::string("Ov20240131142501123.jpg").size());
    EXPECT_EQ(fs::path(name).extension(), ".jpg");
  }
  EXPECT_LT(first, second);
  EXPECT_EQ(Scan.ListedFiles(), (std::vector<std::string>{first, second}));
  EXPECT_EQ(Scan.DisplayedPath, second);
  ASSERT_EQ(Scan.Displayed.size(), 1u);
  EXPECT_EQ(Scan.Displayed.front().Width(), Photo.Width);
  EXPECT_EQ(Scan.Displayed.front().Height(), Photo.Height);

  QImage saved(QString::fromStdString(second), "JPG");
  ASSERT_FALSE(saved.isNull());
  ASSERT_EQ(saved.size(), QSize(Photo.Width, Photo.Height));
  EXPECT_LT(MeanDifference(Photo, saved), 2.0);
}

TEST_F(TPhotoSave, AFolderThatCannotTakeThePhotoIsReported) {
  const std::string blocker = Dir.path().toStdString() + "/file";
  std::ofstream(blocker) << "not a folder";
  Scan.SaveFolder = blocker + "/";
  EXPECT_THROW(Scan.SavePhoto(Photo), EUserError);
  EXPECT_TRUE(Scan.ListedFiles().empty());
  Scan.SaveFolder = Dir.path().toStdString() + "/";
  EXPECT_THROW(Scan.SavePhoto(TGrayImage{}), EUserError);
  EXPECT_TRUE(Scan.ListedFiles().empty());
  EXPECT_EQ(fs::directory_entry(blocker).is_regular_file(), true);
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir.path().toStdString()), fs::directory_iterator{}), 1);
}
