#pragma once
// The wizard's Finished page: the edition's thanks and logo, and Done.
#include "fmTestWorkPage.h"

#include <memory>

namespace Ui {
class TFinishedPage;
}

class TFinishedPage : public TTestWorkPage {
  Q_OBJECT
public:
  explicit TFinishedPage(QWidget *parent = nullptr);
  ~TFinishedPage() override;
  void ShowState() override {}

protected:
  void Wire() override;

private:
  std::unique_ptr<Ui::TFinishedPage> ui;
};
