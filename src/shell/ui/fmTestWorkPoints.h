#pragma once
// The wizard's Point Values page: one numbered edit per question, made anew
// each time the number of questions is set.
#include "fmTestWorkPage.h"

#include <memory>
#include <vector>

class QLineEdit;
namespace Ui {
class TPointValuesPage;
}

class TPointValuesPage : public TTestWorkPage {
  Q_OBJECT
public:
  explicit TPointValuesPage(QWidget *parent = nullptr);
  ~TPointValuesPage() override;
  void QuestionsChanged() override;
  void ReadControls() override;
  void ShowState() override;

protected:
  void Wire() override;

private:
  QLineEdit *MakePointEdit(QWidget *area, int question);

  std::unique_ptr<Ui::TPointValuesPage> ui;
  std::vector<QLineEdit *> FPointEdits;
  int FTypingPoint = 0; // the question whose point edit is being typed into
};
