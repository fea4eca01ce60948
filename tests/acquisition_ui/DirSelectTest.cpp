// The folder chooser: caption, label rules as the view reports, navigation.
#include "fmDirSelect.h"

#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

TEST(DirSelect, CaptionAndLabelStartOutAsLaidOut) {
  TfrmDirSelect chooser;
  EXPECT_EQ(chooser.windowTitle(), "Select Folder to Save Images Into");
  EXPECT_EQ(chooser.Folder(), "None");
  chooser.SetCaption("Select Folder to Score All Images From");
  EXPECT_EQ(chooser.windowTitle(), "Select Folder to Score All Images From");
}

TEST(DirSelect, LabelFollowsSelectionsAndChanges) {
  QTemporaryDir dir;
  const std::string root = dir.path().toStdString() + "/";
  QDir(dir.path()).mkdir("sub");
  TfrmDirSelect chooser;
  chooser.SetRootFolder(root);
  EXPECT_EQ(chooser.Folder(), root);
  chooser.ItemSelected(root + "sub", true);
  EXPECT_EQ(chooser.Folder(), root + "sub");
  chooser.ItemSelected(root + "sub/a.tif", false);
  EXPECT_EQ(chooser.Folder(), root + "sub/");
  chooser.ItemChanged(root + "sub");
  EXPECT_EQ(chooser.Folder(), root);
  // The view's own report of a selected folder.
  auto *view = chooser.findChild<QListView *>("lvFolder");
  auto *model = qobject_cast<QFileSystemModel *>(view->model());
  view->selectionModel()->setCurrentIndex(model->index(dir.path() + "/sub"), QItemSelectionModel::ClearAndSelect);
  EXPECT_EQ(chooser.Folder(), root + "sub");
}

TEST(DirSelect, NavigationAndNewFolder) {
  QTemporaryDir dir;
  const std::string root = dir.path().toStdString();
  QDir(dir.path()).mkdir("sub");
  TfrmDirSelect chooser;
  chooser.SetRootFolder(root);
  chooser.Open(root + "/sub");
  EXPECT_EQ(chooser.CurrentFolder(), root + "/sub");
  chooser.Up();
  EXPECT_EQ(chooser.CurrentFolder(), root);
  chooser.Back();
  EXPECT_EQ(chooser.CurrentFolder(), root + "/sub");
  const std::string made = chooser.NewFolder();
  EXPECT_EQ(made, root + "/sub/New Folder");
  EXPECT_TRUE(QDir(QString::fromStdString(made)).exists());
  EXPECT_EQ(chooser.Folder(), made);
  EXPECT_EQ(chooser.NewFolder(), root + "/sub/New Folder (2)");
}

TEST(DirSelect, OkReturnsTheLabelAndTheCursorIsNormalMeanwhile) {
  QTemporaryDir dir;
  TfrmDirSelect chooser;
  chooser.SetRootFolder(dir.path().toStdString());
  QApplication::setOverrideCursor(Qt::WaitCursor); // the caller's hourglass
  chooser.show();
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
  QTest::mouseClick(chooser.findChild<QPushButton *>("btnOK"), Qt::LeftButton);
  EXPECT_EQ(chooser.result(), QDialog::Accepted);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  QApplication::restoreOverrideCursor();
  EXPECT_EQ(chooser.Folder(), dir.path().toStdString());
}
