// The scanning window offscreen over the real scanner library ("test"
// device): controls and settings, a feeder run through the event loop, the
// viewer's zoom controls, deleting from the list, and the device dialog.
// Pictures for a person to look at go to TALLYMERE_SHOTS when it is set.
#include "ProgramFolder.h"
#include "SaneConfig.h"
#include "TScanImageView.h"
#include "TScriptedPrompts.h"
#include "UMU_Scan.h"
#include "fmScanOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// The grab must succeed even when TALLYMERE_SHOTS is unset; the picture is saved only when it is
// set.
void Shot(QWidget &w, const char *name) {
  QPixmap shot = w.grab();
  ASSERT_FALSE(shot.isNull());
  const QByteArray dir = qgetenv("TALLYMERE_SHOTS");
  if (!dir.isEmpty()) shot.save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// Choosing a source always answers "test:0". Edit accepts the options unchanged unless a test
// replaces it to set device options.
struct TDialogs : IScanDialogs {
  std::function<bool(TScanner &)> Edit = [](TScanner &) { return true; };
  std::optional<std::string> ChooseSource(const std::vector<TScanDevice> &, const std::string &) override {
    return "test:0";
  }
  bool EditDeviceOptions(TScanner &s) override { return Edit(s); }
};

struct TTwainFormTest : ::testing::Test {
  QTemporaryDir Dir;
  TScriptedPrompts Prompts;
  TDialogs Dialogs;
  std::unique_ptr<TTwainForm> Form;
  std::optional<TScanSettings> Written;

  // Settings the form writes are caught in Written rather than stored anywhere.
  TTwainFormTest() {
    TSaneConfig::Use();
    SetProgramFolder(Dir.path().toStdString());
    Form = std::make_unique<TTwainForm>(Prompts, Dialogs);
    Form->WriteSettings = [this](const TScanSettings &s) { Written = s; };
  }
  ~TTwainFormTest() override { SetProgramFolder(""); }
  template <class T> T *Get(const char *name) {
    T *w = Form->findChild<T *>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Settings are read from the given value. One empty answer is queued for the question asked on
  // opening, and showing waits until it has been used.
  void ShowWith(const TScanSettings &settings) {
    Form->ReadSettings = [settings] { return settings; };
    Prompts.Answer(std::nullopt); // the folder question: stay in the images folder
    Form->resize(1000, 700);
    Form->show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Prompts.PendingAnswers() == 0; }));
  }
  // Done is off while a run is going. The wait for Scanning to clear allows up to 20 s.
  void ScanAll() {
    QTest::mouseClick(Get<QPushButton>("btnScan"), Qt::LeftButton);
    EXPECT_FALSE(Get<QPushButton>("btnDone")->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Form->Logic().Scanning; }, 20000));
  }
};
} // namespace

TEST_F(TTwainFormTest, ControlsShowTheSettingsAndWriteThemBack) {
  TScanSettings s;
  // UISet 2 selects the third of the five entries, "Hide UI".
  s.Pages = "3", s.DPI = "300", s.Bright = "-20", s.UISet = 2, s.Deskew = false;
  ShowWith(s);
  const std::string images = Dir.path().toStdString() + "/Images/";
  EXPECT_EQ(Form->windowTitle().toStdString(), "Multi Page Scanning  :  " + images);
  EXPECT_EQ(Get<QSpinBox>("edtPages")->value(), 3);
  EXPECT_EQ(Get<QSpinBox>("edtDPI")->value(), 300);
  EXPECT_EQ(Get<QSpinBox>("edtBright")->value(), -20);
  EXPECT_FALSE(Get<QCheckBox>("cbDeskew")->isChecked());
  auto *uiSet = Get<QComboBox>("cbxUISet");
  EXPECT_EQ(uiSet->count(), 5);
  EXPECT_EQ(uiSet->currentText(), "Hide UI");
  EXPECT_EQ(Get<QLabel>("lblUINote")->text(),
            "The Show UI switch will not work on al scanners. Some scanners will ignore it.");
  auto *scanAs = Get<QComboBox>("cbxScanAs");
  EXPECT_EQ(scanAs->currentText(), "BW");
  EXPECT_FALSE(scanAs->isEnabled());
  // No source has been chosen yet, so these four buttons are off.
  for (const char *off : {"btnScanSingle", "btnSave", "btnOpen", "btnCancel"})
    EXPECT_FALSE(Get<QPushButton>(off)->isEnabled()) << off;
  EXPECT_FALSE(Get<QTableView>("dbgFiles")->isVisible()); // only when the opener asks
  Get<QSpinBox>("edtPages")->setValue(12);
  Get<QComboBox>("cbxUISet")->setCurrentIndex(4);
  // Destroying the form is what writes the settings back. Written holds the edited pages (12) and
  // UI set (4) alongside the untouched DPI and deskew.
  Form.reset();
  ASSERT_TRUE(Written.has_value());
  EXPECT_EQ(Written->Pages, "12");
  EXPECT_EQ(Written->DPI, "300");
  EXPECT_EQ(Written->UISet, 4);
  EXPECT_FALSE(Written->Deskew);
}

TEST_F(TTwainFormTest, AFeederRunListsAndShowsThePagesWhileTheWindowStaysLive) {
  Form->SetFileListVisible(true);
  TScanSettings s;
  s.Pages = "3", s.UISet = 3; // Show UI + Use ADF: the device dialog picks the picture
  Dialogs.Edit = [](TScanner &scanner) {
    scanner.SetOption("test-picture", "Grid");
    return true;
  };
  ShowWith(s);
  Shot(*Form, "scan-window-empty");
  // Choosing the source also turns on single-page scanning.
  QTest::mouseClick(Get<QPushButton>("btnSelectSource"), Qt::LeftButton);
  EXPECT_TRUE(Get<QPushButton>("btnScanSingle")->isEnabled());
  ScanAll();
  auto *files = Get<QTableView>("dbgFiles");
  // Pages "3" gives three listed files, and the last page is left current.
  ASSERT_EQ(files->model()->rowCount(), 3);
  EXPECT_EQ(files->model()->headerData(0, Qt::Horizontal).toString(), "File Name");
  EXPECT_TRUE(files->model()->index(2, 0).data().toString().startsWith("Ov"));
  EXPECT_EQ(files->currentIndex().row(), 2);
  auto *view = Get<TScanImageView>("imgView");
  EXPECT_TRUE(view->HasImage());
  EXPECT_TRUE(Get<QLabel>("lblStatus")->text().startsWith("Skew value (in degree) is "));
  EXPECT_TRUE(Get<QPushButton>("btnSave")->isEnabled());
  EXPECT_TRUE(Get<QPushButton>("btnDone")->isEnabled());
  // The progress bar is back at 0 after the run.
  EXPECT_EQ(Get<QProgressBar>("pbProgress")->value(), 0);
  QTest::mouseClick(Get<QPushButton>("btnStretch"), Qt::LeftButton);
  EXPECT_TRUE(view->Stretch());
  Shot(*Form, "scan-window-after-run");
  // Zooming in multiplies the zoom by 1.1 and zooming out by 0.9, so in then out leaves 0.99 of
  // the fitted zoom. Zooming also turns stretch off.
  const double fitted = view->Zoom();
  QTest::mouseClick(Get<QPushButton>("btnZoomIn"), Qt::LeftButton);
  EXPECT_NEAR(view->Zoom(), fitted * 1.1, 1e-9);
  EXPECT_FALSE(Get<QPushButton>("btnStretch")->isChecked());
  QTest::mouseClick(Get<QPushButton>("btnZoomOut"), Qt::LeftButton);
  EXPECT_NEAR(view->Zoom(), fitted * 1.1 * 0.9, 1e-9);
  auto *zooming = Get<QCheckBox>("cbZooming");
  // Checking the box switches the view to hand panning, and the box's text names the mode it now
  // gives.
  zooming->setChecked(true);
  EXPECT_EQ(zooming->text(), "Panning");
  EXPECT_EQ(view->dragMode(), QGraphicsView::ScrollHandDrag);
  zooming->setChecked(false);
  EXPECT_EQ(zooming->text(), "Zooming");
  // Moving to a row shows its file.
  files->setCurrentIndex(files->model()->index(0, 0));
  EXPECT_EQ(Form->Logic().DisplayedPath, Form->ListedFiles()[0]);
  // The queued Yes answers the delete confirmation, taking the list from three rows to two.
  Prompts.Answer(TMsgResult::Yes);
  QTest::mouseClick(Get<QPushButton>("btnDelete"), Qt::LeftButton);
  EXPECT_EQ(files->model()->rowCount(), 2);
  QTest::mouseClick(Get<QPushButton>("btnDone"), Qt::LeftButton);
  EXPECT_FALSE(Form->isVisible());
}

// Closing the window while a slow device reads a page: the page is finished
// and saved, then the window closes.
void CloseDuringARun(TTwainFormTest &t, const std::function<void()> &close) {
  // Local aliases let the body read like a method of the fixture.
  auto &Form = t.Form;
  auto &Dialogs = t.Dialogs;
  auto Get = [&t](const char *name) { return t.Get<QPushButton>(name); };
  Form->SetFileListVisible(true);
  TScanSettings s;
  s.UISet = 3;
  // Replaces the device dialog so that each page is read slowly, long enough for a close to arrive
  // mid-page.
  Dialogs.Edit = [](TScanner &scanner) {
    scanner.SetOption("read-delay", "yes"); // a slow device
    scanner.SetOption("read-delay-duration", "20000");
    return true;
  };
  t.ShowWith(s);
  QTest::mouseClick(Get("btnSelectSource"), Qt::LeftButton);
  QTest::mouseClick(Get("btnScan"), Qt::LeftButton);
  // Scanning is already true right after the click, so the close comes during a page.
  ASSERT_TRUE(Form->Logic().Scanning);
  Shot(*Form, "scan-window-scanning");
  close();
  // Just after the close request the window is still shown; it hides only after the page being
  // read is saved.
  EXPECT_TRUE(Form->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Form->isVisible(); }, 20000));
  // At least one and fewer than ten pages are listed, and each is a non-empty file.
  EXPECT_GT(Form->ListedFiles().size(), 0u);
  EXPECT_LT(Form->ListedFiles().size(), 10u);
  for (const std::string &f : Form->ListedFiles()) EXPECT_GT(QFileInfo(QString::fromStdString(f)).size(), 0);
}

TEST_F(TTwainFormTest, ClosingDuringARunFinishesThePageBeingReadThenCloses) {
  CloseDuringARun(*this, [this] { Form->close(); });
}

TEST_F(TTwainFormTest, EscapeDuringARunAlsoFinishesThePageBeingRead) {
  CloseDuringARun(*this, [this] { QTest::keyClick(Form.get(), Qt::Key_Escape); });
}

TEST(ScanOptionsDialog, OneControlPerSettableOptionAndOnlyChangesGoBack) {
  TSaneConfig::Use();
  TScanner scanner("test:0");
  // Built from the device and its option list, with one control per settable option named after
  // that option.
  TfrmScanOptions dialog(scanner.Device(), scanner.Options());
  auto *picture = dialog.findChild<QComboBox *>("test-picture");
  ASSERT_NE(picture, nullptr);
  EXPECT_NE(dialog.findChild<QComboBox *>("mode"), nullptr);
  // The "gamma-table" option gets no widget at all.
  EXPECT_EQ(dialog.findChild<QWidget *>("gamma-table"), nullptr);
  // Changes lists only options the user altered: nothing at first, then the single pair once
  // "Grid" is picked.
  EXPECT_TRUE(dialog.Changes().empty());
  picture->setCurrentText("Grid");
  EXPECT_EQ(dialog.Changes(), (std::vector<std::pair<std::string, std::string>>{{"test-picture", "Grid"}}));
  // Sized and shown only for the picture; nothing is checked after this.
  dialog.resize(520, 560);
  dialog.show();
  Shot(dialog, "scan-options");
}
