#pragma once
// TTestWorkPage: one page of the test wizard, laid out in its own form
// (fmTestWork<Page>.ui; the window's form fmTestWork.ui holds the six). The
// page copies its controls into the logic, shows the logic's state, and
// turns its buttons into handlers run through the window.
//
// A new page button goes into the form's column of page buttons
// (layButtons<N>, above its spacer) or into a group's layout; the page's
// Wire() connects it with OnClick, ShowState() shows its enabled state or
// text, and the window keeps it from being pressed by Enter.
#include "fmTestWorkHost.h"

#include <QWidget>

class QAbstractButton;
class QToolButton;

class TTestWorkPage : public QWidget {
  Q_OBJECT
public:
  using QWidget::QWidget;
  // Called once the window's logic exists; the page wires its controls.
  void Attach(IWizardHost &host);
  // The number of questions was set anew: rebuild what depends on it.
  virtual void QuestionsChanged() {}
  virtual void ReadControls() {}
  virtual void ShowState() = 0;

protected:
  virtual void Wire() = 0;
  // The button runs the handler the way every wizard button does.
  void OnClick(QAbstractButton *button, std::function<void()> handler);
  // The About picture and Exit, the same on every page.
  void WireFrame(QToolButton *about, QAbstractButton *exit);
  IWizardHost &Host() const { return *FHost; }
  TTestWork &Logic() const { return FHost->Logic(); }
  bool Showing() const { return FHost->Showing(); }

private:
  IWizardHost *FHost = nullptr;
};
