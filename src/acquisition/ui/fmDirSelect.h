#pragma once
// TfrmDirSelect: the folder chooser. A folder view with a navigation bar
// (back, up one level, new folder, list, details, view), a label with the
// chosen folder, OK and Cancel. The label follows what the view reports
// (uFolderLabel) and is the result when OK closes the chooser.
#include "TPassPrompts.h"

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

namespace Ui {
class TfrmDirSelect;
}
class QFileSystemModel;
class QModelIndex;

class TfrmDirSelect : public QDialog {
  Q_OBJECT
public:
  explicit TfrmDirSelect(QWidget *parent = nullptr);
  ~TfrmDirSelect() override;

  void SetCaption(const std::string &caption);
  // Shows the folder's contents and puts the folder in the label.
  void SetRootFolder(const std::string &folder);
  std::string Folder() const;        // the label's text
  std::string CurrentFolder() const; // the folder the view shows

  // What the view reports, and the navigation bar's actions.
  void ItemSelected(const std::string &path, bool isFolder);
  void ItemChanged(const std::string &path);
  void Open(const std::string &folder); // into a folder, remembered for Back
  void Back();
  void Up();
  std::string NewFolder(); // made in the shown folder, selected; its path ("" when it cannot be made)
  // Where the chooser says why a new folder cannot be made.
  void SetPrompts(IPrompts *prompts) { FPrompts = prompts; }
  void ShowList();
  void ShowDetails();
  void ToggleIcons();

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void ShowFolder(const std::string &folder);
  void Activated(const QModelIndex &index);
  void CurrentChanged(const QModelIndex &index);

  std::unique_ptr<Ui::TfrmDirSelect> FUi;
  QFileSystemModel *FModel;
  std::string FCurrent;
  std::vector<std::string> FHistory;
  bool FCursorPushed = false;
  IPrompts *FPrompts = nullptr;
};

// The program's prompts with the folder dialog replaced by TfrmDirSelect:
// the caption is the dialog's title (the chooser's own when empty), the
// initial folder its root.
class TDirSelectPrompts : public TPassPrompts {
public:
  TDirSelectPrompts(IPrompts &inner, QWidget *parent) : TPassPrompts(inner), FParent(parent) {}
  std::optional<std::string> ChooseFolder(const std::string &title, const std::string &initialDir) override;

private:
  QWidget *FParent;
};
