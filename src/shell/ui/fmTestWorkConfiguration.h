#pragma once
// The wizard's Configuration page: the test's data, its answer labels, the
// names file and printing on scan.
#include "fmTestWorkPage.h"

#include <array>
#include <memory>

class QLineEdit;
class TMemTableModel;
namespace Ui {
class TConfigurationPage;
}

class TConfigurationPage : public TTestWorkPage {
  Q_OBJECT
public:
  explicit TConfigurationPage(QWidget *parent = nullptr);
  ~TConfigurationPage() override;
  void ReadControls() override;
  void ShowState() override;

protected:
  void Wire() override;

private:
  void ShowNamesControls();

  std::unique_ptr<Ui::TConfigurationPage> ui;
  std::array<QLineEdit *, 12> FLabelEdits{}; // odd A-F then even A-F
  TMemTableModel *FNamesModel = nullptr;
  int FFocusShown = 0; // the logic's focus request last carried out
};
