#pragma once
// The wizard's Output page: exports, reports, the report picture, the names
// file and saving the setup as a profile.
#include "fmTestWorkPage.h"

#include <memory>

class TMemTableModel;
namespace Ui {
class TOutputPage;
}

class TOutputPage : public TTestWorkPage {
  Q_OBJECT
public:
  explicit TOutputPage(QWidget *parent = nullptr);
  ~TOutputPage() override;
  void ReadControls() override;
  void ShowState() override;

protected:
  void Wire() override;

private:
  void ShowNamesControls();
  void WireMarkedSheets();

  std::unique_ptr<Ui::TOutputPage> ui;
  TMemTableModel *FNamesModel = nullptr;
};
