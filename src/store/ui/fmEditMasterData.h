#pragma once
// TfrmEditMasterData: the answer key and the point values of the master
// record in two one-row grids. The caller puts the record into edit before
// showing the dialog; the grids change only its edit buffer, so the caller
// posts the record on OK and cancels it otherwise.
#include <QDialog>
#include <memory>
#include <string>

namespace Ui {
class TfrmEditMasterData;
}
class QTableView;
class TMemTable;

class TfrmEditMasterData : public QDialog {
  Q_OBJECT
public:
  // allowed: the odd-question labels followed by the even-question labels;
  // n: the number of relevant questions.
  TfrmEditMasterData(TMemTable &master, const std::string &allowed, int n, QWidget *parent = nullptr);
  ~TfrmEditMasterData() override;

  QTableView *dbgMaster() const;
  QTableView *dbgPoints() const;
  // Question q's answer cell becomes the current one, scrolled into view
  // with its point value below it, and has the focus.
  void ShowQuestion(int q);

protected:
  void showEvent(QShowEvent *event) override;

private:
  void ScrollToCurrent();
  std::unique_ptr<Ui::TfrmEditMasterData> FUi;
};

// "Edit Master Answers": puts the master record into edit, shows the dialog
// modally over `parent` (at question `question` when it is 1..n), posts on
// OK and cancels otherwise. Returns whether OK closed it.
bool EditMasterData(TMemTable &master, const std::string &allowed, int n, QWidget *parent, int question = 0);
