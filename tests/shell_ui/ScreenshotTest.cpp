// Saves pictures of the windows when TALLYMERE_SHOTS names a folder, for a
// person to look at; otherwise it only checks that every page draws.
// TALLYMERE_SHOT_SIZES ("1024x768,1920x1080") adds pictures of the wizard's
// pages stretched to those sizes.
#include "SheetRows.h"
#include "WizardFixture.h"
#include "fmDirSelect.h"
#include "fmTestMain.h"
#include "uScanLine.h"

#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
void Save(QWidget &w, const std::string &name) {
  QByteArray dir = qgetenv("TALLYMERE_SHOTS");
  if (!dir.isEmpty()) QTest::qWait(30); // pending layouts (scroll bars) first
  QPixmap shot = w.grab();
  ASSERT_FALSE(shot.isNull());
  if (!dir.isEmpty()) shot.save(QString::fromUtf8(dir) + "/" + QString::fromStdString(name) + ".png");
}

// The page as it is, then at each of the asked sizes.
void SavePage(QWidget &w, const std::string &name) {
  Save(w, name);
  const QSize was = w.size();
  for (const QString &size : QString::fromUtf8(qgetenv("TALLYMERE_SHOT_SIZES")).split(',', Qt::SkipEmptyParts)) {
    const QStringList wh = size.split('x');
    if (wh.size() != 2) continue;
    w.resize(wh[0].toInt(), wh[1].toInt());
    Save(w, name + "-" + size.toStdString());
  }
  w.resize(was);
}
} // namespace

TEST(Screens, EveryWindowDraws) {
  TScriptedPrompts prompts;
  TSilentSound sound;
  TfrmMain main(prompts, sound, "");
  main.show();
  Save(main, "start");
  TWizardFixture f;
  f.Show();
  SavePage(*f.W, "page0");
  // The keyboard: typed into the focused test name, then Ctrl+Tab stays put.
  QTest::keyClicks(f.W->focusWidget(), "Math");
  QTest::keyClick(f.W->focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  Save(*f.W, "page0-keys");
  f.W->Click("btnNext0");
  SavePage(*f.W, "page1");
  auto *point = qobject_cast<QLineEdit *>(f.W->Control("edtPoint2"));
  point->setFocus();
  QTest::keyClick(point, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(point, "15");
  QTest::keyClick(point, Qt::Key_Home);
  QTest::keyClicks(point, "23");
  QTest::keyClick(point, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
  Save(*f.W, "page1-keys");
  f.W->Click("btnNext1");
  SavePage(*f.W, "page2");
  TSheetRows key(4);
  key.MarkAll(110, 2);
  f.W->Run([&] { f.L().Session.IngestMasterLine(ConvertRowsToLine(key.Rows, 4)); });
  SavePage(*f.W, "page2-master");
  f.W->Click("btnNext2");
  TSheetRows sheet(4);
  sheet.Id("1234").MarkAll(100, 2).MarkAll(7, 3);
  f.W->Run([&] { f.L().Session.IngestStudentLine(ConvertRowsToLine(sheet.Rows, 4)); });
  SavePage(*f.W, "page3");
  f.W->Click("btnNext3");
  SavePage(*f.W, "page4");
  f.W->Click("btnNext4");
  SavePage(*f.W, "page5");
}

TEST(Screens, FolderChooserDraws) {
  QTemporaryDir dir;
  const QString images = dir.path() + "/Images";
  QDir().mkpath(images + "/Period 3 - Algebra II (second semester) make-up tests");
  QDir().mkpath(images + "/Quiz 7");
  TfrmDirSelect chooser;
  chooser.SetCaption("Select Folder to Score All Images From");
  chooser.SetRootFolder((images + "/").toStdString());
  chooser.show();
  auto *view = chooser.findChild<QListView *>("lvFolder");
  for (int i = 0; i < 200 && view->model()->rowCount(view->rootIndex()) < 2; ++i) QTest::qWait(10);
  QTest::qWait(50);
  Save(chooser, "chooser");
  chooser.ShowDetails();
  QTest::qWait(50);
  Save(chooser, "chooser-details");
}
