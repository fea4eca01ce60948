// The folder chooser: caption, label rules as the view reports, navigation.
#include "TScriptedPrompts.h"
#include "fmDirSelect.h"

#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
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

// The folder in view is shown above it, wherever Back and Up One Level lead.
TEST(DirSelect, NavigationShowsTheFolderInView) {
  QTemporaryDir dir;
  const std::string root = dir.path().toStdString();
  QDir(dir.path()).mkdir("sub");
  TfrmDirSelect chooser;
  auto *inView = chooser.findChild<QLabel *>("lblInView");
  chooser.SetRootFolder(root);
  EXPECT_EQ(inView->text().toStdString(), "Looking in: " + root);
  chooser.Open(root + "/sub");
  EXPECT_EQ(chooser.CurrentFolder(), root + "/sub");
  EXPECT_EQ(inView->text().toStdString(), "Looking in: " + root + "/sub");
  QTest::mouseClick(chooser.findChild<QToolButton *>("btnUp"), Qt::LeftButton);
  EXPECT_EQ(chooser.CurrentFolder(), root);
  EXPECT_EQ(inView->text().toStdString(), "Looking in: " + root);
  chooser.Back();
  EXPECT_EQ(chooser.CurrentFolder(), root + "/sub");
  EXPECT_EQ(inView->text().toStdString(), "Looking in: " + root + "/sub");
}

// New Folder asks for the name, offering the first free "New Folder"; the
// folder made is selected. Names no folder can have, and Cancel, make none.
TEST(DirSelect, NewFolderAsksForItsName) {
  QTemporaryDir dir;
  const std::string root = dir.path().toStdString();
  QDir(dir.path()).mkdir("New Folder");
  TScriptedPrompts prompts;
  TfrmDirSelect chooser;
  chooser.SetPrompts(&prompts);
  chooser.SetRootFolder(root);
  prompts.Answer(std::string("  Term 2 scans "));
  EXPECT_EQ(chooser.NewFolder(), root + "/Term 2 scans");
  ASSERT_EQ(prompts.Records().size(), 1u);
  EXPECT_EQ(prompts.Records()[0].Text, "New Folder: Name of the new folder:");
  EXPECT_EQ(prompts.Records()[0].Extra, "New Folder (2)");
  EXPECT_TRUE(QDir(dir.path() + "/Term 2 scans").exists());
  EXPECT_EQ(chooser.Folder(), root + "/Term 2 scans");
  const std::vector<std::pair<std::string, std::string>> refused{
      {"   ", "Type a name for the new folder."},
      {"..", "\"..\" cannot be the name of a folder."},
      {"a/b", "A folder name cannot contain \"/\"."},
      {"tab\there", "A folder name cannot contain control characters."},
      {std::string(256, 'x'), "A folder name can be at most 255 characters long."},
      {"New Folder",
       "Cannot make the folder \"New Folder\" in \"" + root + "\": a folder or file of that name is there already."}};
  for (const auto &[typed, message] : refused) {
    prompts.Clear();
    prompts.Answer(typed);
    EXPECT_EQ(chooser.NewFolder(), "") << typed;
    EXPECT_EQ(prompts.Messages(), std::vector<std::string>{message}) << typed;
  }
  prompts.Answer(std::nullopt);
  EXPECT_EQ(chooser.NewFolder(), "");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{"New Folder", "Term 2 scans"}));
  // A folder that cannot take a new one (here: gone meanwhile) says why.
  QDir(dir.path()).removeRecursively();
  prompts.Clear();
  prompts.Answer(std::string("Marks"));
  EXPECT_EQ(chooser.NewFolder(), "");
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0].rfind("Cannot make the folder \"Marks\" in \"" + root + "\": ", 0), 0u)
      << prompts.Messages()[0];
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

namespace {
// A double-click as the window system delivers it: press, release, double-click, release.
void DoubleClick(QAbstractItemView *view, QPoint at) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease}) {
    const bool down = type != QEvent::MouseButtonRelease;
    QMouseEvent e(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &e);
  }
}
// Waits until the view has laid out the item (the folder model loads in the background).
QRect ItemRect(QAbstractItemView *view, const QModelIndex &index) {
  for (int i = 0; i < 500 && view->indexAt(view->visualRect(index).center()) != index; ++i) QTest::qWait(10);
  return view->visualRect(index);
}
} // namespace

// A chooser on screen over a folder holding "sub/inner", "sub" laid out.
struct TShownChooser : ::testing::Test {
  QTemporaryDir Dir;
  std::string Root = Dir.path().toStdString();
  TfrmDirSelect Chooser;
  QListView *View = nullptr;
  QModelIndex Sub;
  void SetUp() override {
    QDir(Dir.path()).mkpath("sub/inner");
    Chooser.SetRootFolder(Root);
    Chooser.show();
    View = Chooser.findChild<QListView *>("lvFolder");
    Sub = qobject_cast<QFileSystemModel *>(View->model())->index(Dir.path() + "/sub");
    ASSERT_TRUE(ItemRect(View, Sub).isValid());
  }
};

TEST_F(TShownChooser, NeverRenamesAndADoubleClickOpensTheFolder) {
  // Whatever starts a rename elsewhere (F2, a double-click) never edits a
  // name here: what is typed next and Enter leave the disk as it was.
  auto typeIntoAnEditor = [&] {
    QLineEdit *editor = View->viewport()->findChild<QLineEdit *>();
    EXPECT_EQ(editor, nullptr) << "a name is being edited";
    QWidget *target = editor ? static_cast<QWidget *>(editor) : View;
    QTest::keyClicks(target, "renamed");
    QTest::keyClick(target, Qt::Key_Return);
  };
  View->setCurrentIndex(Sub);
  QTest::keyClick(View, Qt::Key_F2);
  typeIntoAnEditor();
  // A double-click opens the folder.
  Chooser.SetRootFolder(Root);
  DoubleClick(View, ItemRect(View, Sub).center());
  EXPECT_EQ(Chooser.CurrentFolder(), Root + "/sub");
  typeIntoAnEditor();
  EXPECT_TRUE(QDir(Dir.path() + "/sub/inner").exists());
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"sub"});
}

TEST_F(TShownChooser, EnterOnAFolderOpensItAndKeepsTheChooserOpen) {
  View->setFocus();
  View->setCurrentIndex(Sub);
  QTest::keyClick(View, Qt::Key_Return);
  EXPECT_TRUE(Chooser.isVisible()) << "Enter closed the chooser";
  EXPECT_EQ(Chooser.result(), 0);
  EXPECT_EQ(Chooser.CurrentFolder(), Root + "/sub");
  // OK itself still takes Enter.
  QTest::keyClick(Chooser.findChild<QPushButton *>("btnOK"), Qt::Key_Return);
  EXPECT_EQ(Chooser.result(), QDialog::Accepted);
}

TEST(DirSelect, AMissingRootShowsItsNearestFolder) {
  QTemporaryDir dir;
  TfrmDirSelect chooser;
  chooser.SetRootFolder(dir.path().toStdString() + "/gone/deeper/");
  EXPECT_EQ(chooser.CurrentFolder(), dir.path().toStdString());
  EXPECT_EQ(chooser.Folder(), dir.path().toStdString() + "/gone/deeper/");
}

// No folder, or a relative one whose parents run out, must still end at a
// folder that is there (an empty one once climbed for ever).
TEST(DirSelect, NoRootStartsAtHomeAndARelativeOneEnds) {
  TfrmDirSelect chooser;
  chooser.SetRootFolder("");
  EXPECT_EQ(chooser.CurrentFolder(), QDir::homePath().toStdString());
  EXPECT_EQ(chooser.Folder(), QDir::homePath().toStdString());
  chooser.SetRootFolder("gone-here/deeper");
  EXPECT_TRUE(QFileInfo(QString::fromStdString(chooser.CurrentFolder())).isDir());
}
