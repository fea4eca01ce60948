/*
 * Wires the recognition settings dialog: three line edits are filled from texts and read back as
 * texts, and keys typed into them are filtered. A thin adapter runs the dialog modally for the
 * settings command. EditRecognitionSettings hands that adapter to RecognitionSettingsCommand, so
 * checking and storing the numbers happen outside this window.
 */
#include "fmSetupRecog.h"

#include "TypedKeyFilter.h"

#include "ui_fmSetupRecog.h"

TfrmRSetup::TfrmRSetup(QWidget *parent) : QDialog(parent), FUi(std::make_unique<Ui::TfrmRSetup>()) {
  FUi->setupUi(this);
  setFixedSize(sizeHint()); // a fixed border
  // The dialog itself filters the keys of the three edits through its eventFilter override.
  for (QLineEdit *edit : {FUi->edtAMThreshold, FUi->edtRMThreshold, FUi->edtPageWidth}) edit->installEventFilter(this);
  connect(FUi->btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(FUi->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmRSetup::~TfrmRSetup() = default;

void TfrmRSetup::SetTexts(const TRecogSettingsTexts &texts) {
  FUi->edtAMThreshold->setText(QString::fromStdString(texts.AMThreshold));
  FUi->edtRMThreshold->setText(QString::fromStdString(texts.RMThreshold));
  FUi->edtPageWidth->setText(QString::fromStdString(texts.PageWidth));
}

TRecogSettingsTexts TfrmRSetup::Texts() const {
  return {FUi->edtAMThreshold->text().toStdString(), FUi->edtRMThreshold->text().toStdString(),
          FUi->edtPageWidth->text().toStdString()};
}

QLineEdit *TfrmRSetup::edtAMThreshold() const { return FUi->edtAMThreshold; }
QLineEdit *TfrmRSetup::edtRMThreshold() const { return FUi->edtRMThreshold; }
QLineEdit *TfrmRSetup::edtPageWidth() const { return FUi->edtPageWidth; }

// Returning true swallows a key that RecogSettingsKeyAccepted refuses before the edit sees it;
// every other event goes on as usual.
bool TfrmRSetup::eventFilter(QObject *watched, QEvent *event) {
  if (TypedKeyRefused(event, RecogSettingsKeyAccepted)) return true;
  return QDialog::eventFilter(watched, event);
}

std::optional<TRecogSettingsTexts> TQtRecogSettingsDialog::Edit(const TRecogSettingsTexts &initial) {
  TfrmRSetup dialog(FParent);
  dialog.SetTexts(initial);
  // Cancel, or closing the window, yields nothing, so the caller keeps its current values.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Texts();
}

bool EditRecognitionSettings(TestSession &session, QWidget *parent) {
  TQtRecogSettingsDialog dialog(parent);
  return RecognitionSettingsCommand(session, dialog);
}
