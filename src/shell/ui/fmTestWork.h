#pragma once
// TfrmTestWork: the test wizard window — six pages over TTestWork. The
// window copies its pages' controls into the logic before each handler and
// shows the logic's state afterwards; all decisions live in TTestWork.
#include "fmTestWorkHost.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TTestWorkPage;
namespace Ui {
class TfrmTestWork;
}

// Real services of the running program (settings file, printers, scoring
// commands, dialogs), made for the given window.
TWizardServices RealWizardServices(QWidget *window, IPrompts &prompts);

class TfrmTestWork : public QDialog, public IWizardHost {
  Q_OBJECT
public:
  // services: the program's own when none are given (tests pass theirs).
  TfrmTestWork(IPrompts &prompts, ISound &sound, const std::string &firstArgument, QWidget *parent = nullptr,
               std::optional<TWizardServices> services = std::nullopt);
  ~TfrmTestWork() override;

  TTestWork &Logic() override { return *FLogic; }
  std::function<int(QDialog &)> ExecDialog; // for the about box

  // Runs one handler the way a button does: controls in, guarded handler,
  // state out. Tests call the named buttons through Click().
  void Run(const std::function<void()> &handler) override;
  void Click(const QString &buttonName);
  QWidget *Control(const QString &objectName) const;

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void reject() override; // Escape key: ignored

private:
  void RunEdit(const std::function<void()> &edit) override;
  void EditDone() override;
  bool Showing() const override { return FShowing; }
  void About() override;
  void QueueScanRefresh();
  void ReadControls();
  void ShowState();
  void Finish();

  std::unique_ptr<Ui::TfrmTestWork> ui;
  std::unique_ptr<TTestWork> FLogic;
  IPrompts &FPrompts;
  std::array<TTestWorkPage *, 6> FPages{};
  bool FShowing = false; // ShowState is writing the controls
  int FBuiltPoints = -1;
  // The scan pages follow their tables between sheets of a long run.
  std::vector<std::pair<TMemTable *, int>> FTableObservers;
  bool FRefreshQueued = false;
};
