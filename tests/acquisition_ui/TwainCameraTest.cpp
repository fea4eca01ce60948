// The scanning window's camera offscreen: what it says without a camera,
// a camera that cannot be opened, and sheets photographed from pictures
// built in code, saved and listed like scanned pages.
#include "CameraScenes.h"
#include "ProgramFolder.h"
#include "SaneConfig.h"
#include "TCameraView.h"
#include "TScriptedPrompts.h"
#include "UMU_Scan.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Choosing a source is always cancelled and device options are never edited, so no step here waits
// on a dialog.
struct TNoDialogs : IScanDialogs {
  std::optional<std::string> ChooseSource(const std::vector<TScanDevice> &, const std::string &) override {
    return std::nullopt;
  }
  bool EditDeviceOptions(TScanner &) override { return false; }
};

// Pictures for a person to look at go to TALLYMERE_SHOTS when it is set.
void Shot(QWidget &w, const char *name) {
  const QByteArray dir = qgetenv("TALLYMERE_SHOTS");
  if (!dir.isEmpty()) w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// Wraps the gray pixels as 8-bit grayscale with one byte per pixel per row, then copies them. A
// QImage built over outside data does not own it, and the copy outlives the gray image, which is a
// loop temporary.
QImage Shown(const TGrayImage &gray) {
  return QImage(gray.Pixels.data(), gray.Width, gray.Height, gray.Width, QImage::Format_Grayscale8).copy();
}

struct TTwainCameraTest : ::testing::Test {
  QTemporaryDir Dir;
  TScriptedPrompts Prompts;
  TNoDialogs Dialogs;
  std::unique_ptr<TTwainForm> Form;

  // The scanner library is set up and the program folder set before the form is built, because
  // taken pictures are saved under its "Images" folder.
  TTwainCameraTest() {
    TSaneConfig::Use();
    SetProgramFolder(Dir.path().toStdString());
    Form = std::make_unique<TTwainForm>(Prompts, Dialogs);
  }
  // The form is destroyed while the program folder is still set; the folder is cleared only
  // afterwards.
  ~TTwainCameraTest() override {
    Form.reset();
    SetProgramFolder("");
  }
  template <class T> T *Get(const char *name) {
    T *w = Form->findChild<T *>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // The camera list becomes a fixed one. One empty answer is queued for the question asked on
  // opening, and showing waits until it has been used.
  void ShowWith(std::vector<TCameraDevice> cameras) {
    Form->ListCameras = [cameras] { return cameras; };
    Prompts.Answer(std::nullopt); // the folder question: stay in the images folder
    Form->resize(1000, 700);
    Form->show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Prompts.PendingAnswers() == 0; }));
  }
  std::string CameraNote() { return Get<QLabel>("lblCamera")->text().toStdString(); }
};
} // namespace

TEST_F(TTwainCameraTest, WithoutACameraTheWindowSaysSoAndOffersTheScanner) {
  CameraDevices(); // the system's own list answers at once here
  ShowWith({});
  auto *cameras = Get<QComboBox>("cbxCamera");
  EXPECT_EQ(cameras->count(), 1);
  EXPECT_EQ(cameras->currentText(), "No camera found");
  EXPECT_FALSE(cameras->isEnabled());
  EXPECT_FALSE(Get<QPushButton>("btnCamera")->isEnabled());
  EXPECT_EQ(CameraNote(), "No camera was found. Scan with a scanner, or connect a camera and open this window again.");
  EXPECT_TRUE(Get<QPushButton>("btnScan")->isEnabled());
  EXPECT_TRUE(Get<QPushButton>("btnSelectSource")->isEnabled());
  EXPECT_EQ(Get<QStackedWidget>("stkView")->currentWidget()->objectName(), "imgView");
  Shot(*Form, "scan-window-no-camera");
}

TEST_F(TTwainCameraTest, ACameraGoneWhenStartedIsReportedAndTheScannerStaysFree) {
  // A listed camera whose device cannot be opened.
  ShowWith({{"no-such-camera", "Desk Camera"}});
  auto *cameras = Get<QComboBox>("cbxCamera");
  EXPECT_EQ(cameras->currentText(), "Desk Camera");
  EXPECT_TRUE(cameras->isEnabled());
  auto *use = Get<QPushButton>("btnCamera");
  ASSERT_TRUE(use->isEnabled());
  EXPECT_EQ(CameraNote(), "");
  // Starting it reports the one message and drops the button back to unchecked "Use Camera".
  // Scanning stays enabled and the view stays on the scanned image.
  QTest::mouseClick(use, Qt::LeftButton);
  EXPECT_EQ(Prompts.Messages(), std::vector<std::string>{"The camera is no longer connected."});
  EXPECT_FALSE(use->isChecked());
  EXPECT_EQ(use->text(), "Use Camera");
  EXPECT_TRUE(Get<QPushButton>("btnScan")->isEnabled());
  EXPECT_EQ(Get<QStackedWidget>("stkView")->currentWidget()->objectName(), "imgView");
}

TEST_F(TTwainCameraTest, EachSheetHeldStillIsPhotographedOnceAndListed) {
  Form->SetFileListVisible(true);
  Form->CameraFinder = BrightBox;
  ShowWith({});
  // Twenty frames follow: eight with the sheet in one place, four with nothing, then eight with it
  // moved. Exactly two pictures are expected, one per still stretch.
  const TBox first{40, 20, 60, 80}, second{80, 30, 60, 80};
  std::vector<TScene> scenes;
  for (int i = 0; i < 8; ++i) scenes.push_back({first});
  for (int i = 0; i < 4; ++i) scenes.push_back({});
  for (int i = 0; i < 8; ++i) scenes.push_back({second});
  uint32_t seed = 0;
  for (const TScene &scene : scenes) {
    // Each frame is drawn with its own seed, from 1 to 20.
    const TGrayImage gray = Picture(scene, ++seed);
    Form->CameraPicture(Shown(gray), gray, seed * 0.125);
    // Each frame must be finished, within 5 s, before the next one is handed over.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Form->CameraLooking(); }, 5000));
    // By the seventh frame of the first still stretch, the note already says a picture was taken.
    if (seed == 7) EXPECT_EQ(CameraNote(), kCameraTakenText);
  }
  EXPECT_TRUE(Prompts.Messages().empty());
  const std::vector<std::string> files = Form->ListedFiles();
  ASSERT_EQ(files.size(), 2u);
  for (const std::string &file : files) {
    // Ten characters past the temporary folder cover "/Images/Ov". Each file is therefore a saved
    // picture in that folder whose name starts with "Ov".
    EXPECT_EQ(file.substr(0, Dir.path().size() + 10), Dir.path().toStdString() + "/Images/Ov") << file;
    EXPECT_EQ(file.substr(file.size() - 4), ".jpg");
    // The file loads back as an image, so the JPEG was written whole.
    EXPECT_FALSE(QImage(QString::fromStdString(file)).isNull());
  }
  EXPECT_EQ(Get<QTableView>("dbgFiles")->model()->rowCount(), 2);
  auto *view = Get<TCameraView>("camView");
  EXPECT_FALSE(view->Picture().isNull());
  view->resize(480, 360);
  Shot(*view, "camera-view-taken");
}
