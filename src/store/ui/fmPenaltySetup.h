#pragma once
// TfrmPenaltySetup: one editor per question for the points a wrong answer
// costs, ten to a column. Every edit is stored in the master record at once;
// there is no Cancel.
#include <QDialog>
#include <memory>
#include <vector>

namespace Ui {
class TfrmPenaltySetup;
}
class QLineEdit;
class TMemTable;

class TfrmPenaltySetup : public QDialog {
  Q_OBJECT
public:
  // n: the number of relevant questions.
  TfrmPenaltySetup(TMemTable &master, int n, bool mainEdition, QWidget *parent = nullptr);
  ~TfrmPenaltySetup() override;

  QLineEdit *edtDPoint() const;
  const std::vector<QLineEdit *> &Editors() const { return FEditors; }

protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void BuildEditors();
  void ShowPenalties();

  std::unique_ptr<Ui::TfrmPenaltySetup> FUi;
  TMemTable &FMaster;
  int FQuestions;
  bool FMainEdition;
  std::vector<QLineEdit *> FEditors;
};

// "Set Penalty Values": the dialog shown modally over `parent`.
void ShowPenaltySetup(TMemTable &master, int n, bool mainEdition, QWidget *parent);
