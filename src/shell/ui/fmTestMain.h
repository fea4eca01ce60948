#pragma once
// TfrmMain: the start window. Opens the test wizard, the answer-sheet
// generator and the about box, each modally and for one use.
#include "IPrompts.h"
#include "ISound.h"

#include <QWidget>
#include <functional>
#include <memory>

class QDialog;
namespace Ui {
class TfrmMain;
}

class TfrmMain : public QWidget {
  Q_OBJECT
public:
  TfrmMain(IPrompts &prompts, ISound &sound, std::string firstArgument, QWidget *parent = nullptr);
  ~TfrmMain() override;

  // Runs a window modally; tests replace it to look at the window instead.
  std::function<int(QDialog &)> ExecDialog;
  // Ends the program; tests replace it.
  std::function<void()> EndApplication;

  void StartClicked();
  void PrintClicked();
  void AboutClicked();
  void ExitClicked();

protected:
  void showEvent(QShowEvent *event) override;

private:
  std::unique_ptr<Ui::TfrmMain> ui;
  IPrompts &FPrompts;
  ISound &FSound;
  std::string FFirstArgument;
};
