#pragma once
// The wizard's Scan Tests page: a picture until sheets are read, then the
// student grid coloured by the key, the error list and the score.
#include "fmTestWorkPage.h"

#include <memory>

class TMemTableModel;
class QModelIndex;
namespace Ui {
class TScanTestsPage;
}

class TScanTestsPage : public TTestWorkPage {
  Q_OBJECT
public:
  explicit TScanTestsPage(QWidget *parent = nullptr);
  ~TScanTestsPage() override;
  void QuestionsChanged() override;
  void ShowState() override;

protected:
  void Wire() override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void WireStudentGrid();
  void WireErrorGrid();
  void RecolourStudentGrid();
  int QuestionOf(const QModelIndex &index) const; // the question of a student grid cell; 0 for the ID

  std::unique_ptr<Ui::TScanTestsPage> ui;
  TMemTableModel *FDataModel = nullptr, *FErrorModel = nullptr;
  int FMasterObserver = -1;
};
