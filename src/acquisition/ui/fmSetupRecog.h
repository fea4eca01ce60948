#pragma once
// TfrmRSetup: the recognition settings dialog. The three edits take digits,
// the point and backspace only; OK hands their texts back, Cancel nothing.
// The numbers behind the texts (fallbacks included) are the logic's
// (uRecogSettings); this window only shows and collects them.
#include "uRecogSettings.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmRSetup;
}
class QLineEdit;
class TestSession;

class TfrmRSetup : public QDialog {
  Q_OBJECT
public:
  explicit TfrmRSetup(QWidget *parent = nullptr);
  ~TfrmRSetup() override;

  void SetTexts(const TRecogSettingsTexts &texts);
  TRecogSettingsTexts Texts() const;

  QLineEdit *edtAMThreshold() const;
  QLineEdit *edtRMThreshold() const;
  QLineEdit *edtPageWidth() const;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  std::unique_ptr<Ui::TfrmRSetup> FUi;
};

// The dialog shown modally over `parent`.
class TQtRecogSettingsDialog : public IRecogSettingsDialog {
public:
  explicit TQtRecogSettingsDialog(QWidget *parent) : FParent(parent) {}
  std::optional<TRecogSettingsTexts> Edit(const TRecogSettingsTexts &initial) override;

private:
  QWidget *FParent;
};

// "Recognition Settings" of the wizard: the dialog over `parent`, the
// session's values changed on OK. Returns whether OK closed it.
bool EditRecognitionSettings(TestSession &session, QWidget *parent);
