#pragma once
// The wizard's Scan Master page: a picture until the key is read, then the
// master grid with its one row of answers.
#include "fmTestWorkPage.h"

#include <memory>

class TMemTableModel;
namespace Ui {
class TScanMasterPage;
}

class TScanMasterPage : public TTestWorkPage {
  Q_OBJECT
public:
  explicit TScanMasterPage(QWidget *parent = nullptr);
  ~TScanMasterPage() override;
  void QuestionsChanged() override;
  void ShowState() override;

protected:
  void Wire() override;

private:
  std::unique_ptr<Ui::TScanMasterPage> ui;
  TMemTableModel *FMasterModel = nullptr;
};
