#pragma once
// TfrmProfiles: the profile dialog — the saved profiles, Select (Load
// Profile) or a name to save under (Save Profile As), delete, and the ".pff
// Files" menu. A thin window over TProfilesDialog.
#include "uProfilesDialog.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TfrmProfiles;
}
class QAction;
class QMenu;

class TfrmProfiles : public QDialog {
  Q_OBJECT
public:
  explicit TfrmProfiles(TProfilesDialog &logic, QWidget *parent = nullptr);
  ~TfrmProfiles() override;

  TProfilesDialog &Logic() { return FLogic; }
  QMenu *pmFiles() const { return FMenu; }
  QAction *SaveSelectedFormtoFile1() const { return FSaveToFile; }
  QAction *LoadFormFile1() const { return FLoadFile; }
  // Pops the menu up; tests replace it to pick an entry instead.
  std::function<void(QMenu &, const QPoint &)> PopupMenu;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void Run(const std::function<void()> &handler);
  void ShowState();
  std::unique_ptr<Ui::TfrmProfiles> FUi;
  TProfilesDialog &FLogic;
  QMenu *FMenu = nullptr;
  QAction *FSaveToFile = nullptr, *FLoadFile = nullptr;
  int FShownList = -1;
  bool FShowing = false;
};

// The dialog shown modally; true when it closed with OK.
bool ShowProfilesDialog(TProfilesDialog &logic, QWidget *parent);
