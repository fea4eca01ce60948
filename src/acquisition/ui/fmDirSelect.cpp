#include "fmDirSelect.h"

#include "uFolderLabel.h"
#include "uNewFolderName.h"
#include "ui_fmDirSelect.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <filesystem>

namespace {
QString Q(const std::string &s) { return QString::fromStdString(s); }
} // namespace

TfrmDirSelect::TfrmDirSelect(QWidget *parent)
    : QDialog(parent), FUi(std::make_unique<Ui::TfrmDirSelect>()), FModel(new QFileSystemModel(this)) {
  FUi->setupUi(this);
  FModel->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
  // The chooser picks a folder: it never renames or moves anything on disk.
  FModel->setReadOnly(true);
  FModel->setRootPath(QDir::rootPath());
  FUi->lvFolder->setModel(FModel);
  FUi->tvFolder->setModel(FModel);
  for (QAbstractItemView *view :
       {static_cast<QAbstractItemView *>(FUi->lvFolder), static_cast<QAbstractItemView *>(FUi->tvFolder)}) {
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTextElideMode(Qt::ElideNone);
    // A double-click opens a folder whatever the style says about activation.
    connect(view, &QAbstractItemView::doubleClicked, this, &TfrmDirSelect::Activated);
    view->installEventFilter(this); // Enter on a folder opens it (eventFilter)
  }
  // Whole names: the list grows columns as wide as its longest name, the
  // details view sizes its name column to fit.
  FUi->lvFolder->setResizeMode(QListView::Adjust);
  FUi->tvFolder->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  // The details view lists the shown folder, as the list does; a double-click opens.
  FUi->tvFolder->setRootIsDecorated(false);
  FUi->tvFolder->setItemsExpandable(false);
  FUi->tvFolder->setExpandsOnDoubleClick(false);
  FUi->tvFolder->setSelectionModel(FUi->lvFolder->selectionModel()); // one selection in both views
  connect(FUi->lvFolder->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex &index) { CurrentChanged(index); });
  connect(FUi->lvFolder, &QAbstractItemView::activated, this, &TfrmDirSelect::Activated);
  connect(FUi->tvFolder, &QAbstractItemView::activated, this, &TfrmDirSelect::Activated);
  // Renamed elsewhere while the chooser is open: the label follows.
  connect(FModel, &QFileSystemModel::fileRenamed, this,
          [this](const QString &folder, const QString &, const QString &name) {
            ItemChanged((folder + "/" + name).toStdString());
          });
  connect(FUi->btnBack, &QToolButton::clicked, this, &TfrmDirSelect::Back);
  connect(FUi->btnUp, &QToolButton::clicked, this, &TfrmDirSelect::Up);
  connect(FUi->btnNewFolder, &QToolButton::clicked, this, [this] { NewFolder(); });
  connect(FUi->btnList, &QToolButton::clicked, this, &TfrmDirSelect::ShowList);
  connect(FUi->btnDetails, &QToolButton::clicked, this, &TfrmDirSelect::ShowDetails);
  connect(FUi->btnView, &QToolButton::clicked, this, &TfrmDirSelect::ToggleIcons);
  connect(FUi->btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(FUi->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmDirSelect::~TfrmDirSelect() {
  if (FCursorPushed) QApplication::restoreOverrideCursor();
}

void TfrmDirSelect::SetCaption(const std::string &caption) { setWindowTitle(Q(caption)); }

void TfrmDirSelect::SetRootFolder(const std::string &folder) {
  FHistory.clear();
  ShowFolder(folder);
  // No folder given: the chooser starts where it shows, the home folder.
  FUi->lblFolder->setText(folder.empty() ? Q(FCurrent) : Q(folder));
}

std::string TfrmDirSelect::Folder() const { return FUi->lblFolder->text().toStdString(); }
std::string TfrmDirSelect::CurrentFolder() const { return FCurrent; }

void TfrmDirSelect::ItemSelected(const std::string &path, bool isFolder) {
  FUi->lblFolder->setText(Q(FolderLabelForSelected(path, isFolder)));
}

void TfrmDirSelect::ItemChanged(const std::string &path) { FUi->lblFolder->setText(Q(FolderLabelForChanged(path))); }

void TfrmDirSelect::ShowFolder(const std::string &folder) {
  // A folder that is not there shows its nearest existing parent, never the
  // whole file system.
  // No folder at all shows the home folder; a relative one is taken from the
  // working folder, so the climb always ends.
  QString shown = folder.empty() ? QDir::homePath() : QDir::cleanPath(QDir(Q(folder)).absolutePath());
  while (!QFileInfo(shown).isDir() && shown != QDir::rootPath()) {
    const QString parent = QFileInfo(shown).path();
    shown = parent.isEmpty() || parent == shown ? QDir::rootPath() : parent;
  }
  FCurrent = shown.toStdString();
  // The label says what the view shows, also after Back and Up One Level.
  FUi->lblInView->setText("Looking in: " + shown);
  FModel->setRootPath(shown); // loads and watches the shown folder
  const QModelIndex index = FModel->index(shown);
  FUi->lvFolder->setRootIndex(index);
  FUi->tvFolder->setRootIndex(index);
}

void TfrmDirSelect::Open(const std::string &folder) {
  if (!FCurrent.empty()) FHistory.push_back(FCurrent);
  ShowFolder(folder);
}

void TfrmDirSelect::Back() {
  if (FHistory.empty()) return;
  const std::string folder = FHistory.back();
  FHistory.pop_back();
  ShowFolder(folder);
}

void TfrmDirSelect::Up() {
  QDir dir(Q(FCurrent));
  if (dir.cdUp()) Open(dir.absolutePath().toStdString());
}

// The teacher names the folder (without prompts, as in a bare chooser, it
// takes the offered name); a name no folder can have is refused plainly.
std::string TfrmDirSelect::NewFolder() {
  std::string name = FreeNewFolderName(FCurrent);
  if (FPrompts) {
    std::optional<std::string> typed = FPrompts->InputText(kNewFolderCaption, kNewFolderPrompt, name);
    if (!typed) return "";
    name = TidyFolderName(*typed);
    if (std::optional<std::string> problem = FolderNameProblem(name)) {
      ShowError(*FPrompts, *problem);
      return "";
    }
  }
  const std::string path = QDir(Q(FCurrent)).filePath(Q(name)).toStdString();
  std::error_code ec;
  if (!std::filesystem::create_directory(path, ec)) {
    // A write-protected folder, or the name taken: say so instead of doing nothing.
    if (FPrompts)
      ShowError(*FPrompts,
                "Cannot make the folder \"" + name + "\" in \"" + FCurrent +
                    "\": " + (ec ? ec.message() : std::string("a folder or file of that name is there already")) + ".");
    return "";
  }
  const QModelIndex index = FModel->index(Q(path));
  if (index.isValid()) FUi->lvFolder->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  ItemSelected(path, true);
  return path;
}

void TfrmDirSelect::ShowList() { FUi->stkFolderView->setCurrentWidget(FUi->lvFolder); }
void TfrmDirSelect::ShowDetails() { FUi->stkFolderView->setCurrentWidget(FUi->tvFolder); }

void TfrmDirSelect::ToggleIcons() {
  QListView *list = FUi->lvFolder;
  list->setViewMode(list->viewMode() == QListView::ListMode ? QListView::IconMode : QListView::ListMode);
  ShowList();
}

void TfrmDirSelect::Activated(const QModelIndex &index) {
  // A double-click reports both an activation and the click itself.
  if (FModel->isDir(index) && FModel->filePath(index).toStdString() != FCurrent)
    Open(FModel->filePath(index).toStdString());
}

// Enter on a folder in the view opens it, as a double-click does; the
// dialog's OK would otherwise take the key as well and close the chooser on a
// folder the teacher only meant to open.
bool TfrmDirSelect::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    auto *view = qobject_cast<QAbstractItemView *>(watched);
    if (view && (key == Qt::Key_Return || key == Qt::Key_Enter) && view->currentIndex().isValid() &&
        FModel->isDir(view->currentIndex())) {
      Activated(view->currentIndex());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmDirSelect::CurrentChanged(const QModelIndex &index) {
  if (index.isValid()) ItemSelected(FModel->filePath(index).toStdString(), FModel->isDir(index));
}

// The caller shows the hourglass while it works; the chooser is for the user.
void TfrmDirSelect::showEvent(QShowEvent *event) {
  if (!FCursorPushed) QApplication::setOverrideCursor(Qt::ArrowCursor);
  FCursorPushed = true;
  QDialog::showEvent(event);
}

void TfrmDirSelect::hideEvent(QHideEvent *event) {
  if (FCursorPushed) QApplication::restoreOverrideCursor();
  FCursorPushed = false;
  QDialog::hideEvent(event);
}

std::optional<std::string> TDirSelectPrompts::ChooseFolder(const std::string &title, const std::string &initialDir) {
  TfrmDirSelect chooser(FParent);
  chooser.SetPrompts(&Inner());
  if (!title.empty()) chooser.SetCaption(title);
  chooser.SetRootFolder(initialDir);
  if (chooser.exec() != QDialog::Accepted) return std::nullopt;
  return chooser.Folder();
}
