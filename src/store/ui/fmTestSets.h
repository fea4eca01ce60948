#pragma once
// TfrmTstSets: the test sets dialog — the saved sets, saving the wizard's
// records under a name with two progress bars, delete, the ".tsf Files" menu,
// and loading a set (Replace or Append). A thin window over TTestSetsDialog.
#include "uTestSetsDialog.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TfrmTstSets;
}
class QMenu;

class TfrmTstSets : public QDialog {
  Q_OBJECT
public:
  explicit TfrmTstSets(TTestSetsDialog &logic, QWidget *parent = nullptr);
  ~TfrmTstSets() override;

  TTestSetsDialog &Logic() { return FLogic; }
  QMenu *pmFiles() const { return FMenu; }
  // Pops the menu up; tests replace it to pick an entry instead.
  std::function<void(QMenu &, const QPoint &)> PopupMenu;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void Run(const std::function<void()> &handler);
  void ShowState();
  void ShowProgress();
  std::unique_ptr<Ui::TfrmTstSets> FUi;
  TTestSetsDialog &FLogic;
  QMenu *FMenu = nullptr;
  int FShownList = -1;
  bool FShowing = false;
};

// The dialog shown modally; true when it closed with OK.
bool ShowTestSetsDialog(TTestSetsDialog &logic, QWidget *parent);
