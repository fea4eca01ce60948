/*
 * Builds one line edit per question the first time the dialog is shown, placing each by
 * PenaltyCell, and stores every keystroke straight into the master record through SetPenalty. The
 * Set All button passes the default field's text to SetAllPenalties, then reloads every editor
 * from the master's S1..Sn fields. ShowPenalties does the same reload at the end of building.
 * Typed keys are screened by the dialog's event filter, which is installed on each editor.
 */
#include "fmPenaltySetup.h"

#include "TMemTable.h"
#include "TypedKeyFilter.h"
#include "UiText.h"
#include "uPenaltySetup.h"
#include "ui_fmPenaltySetup.h"

#include <QLabel>

TfrmPenaltySetup::TfrmPenaltySetup(TMemTable &master, int n, bool mainEdition, QWidget *parent)
    : QDialog(parent), FUi(std::make_unique<Ui::TfrmPenaltySetup>()), FMaster(master), FQuestions(n),
      FMainEdition(mainEdition) {
  FUi->setupUi(this);
  connect(FUi->BitBtn1, &QPushButton::clicked, this, [this] {
    SetAllPenalties(FMaster, FQuestions, FUi->edtDPoint->text().toStdString());
    ShowPenalties();
  });
  connect(FUi->btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmPenaltySetup::~TfrmPenaltySetup() = default;

QLineEdit *TfrmPenaltySetup::edtDPoint() const { return FUi->edtDPoint; }

void TfrmPenaltySetup::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // FEditors is filled only in BuildEditors, so a non-empty list means the editors already exist.
  // A later show must not prepare the penalties or build the editors again.
  if (!FEditors.empty()) return; // shown once
  setWindowTitle(FMainEdition ? "Orvanta Question Penalty Setup" : "Brightfold Question Penalty Setup");
  FUi->edtDPoint->setText("0");
  PreparePenalties(FMaster, FQuestions);
  BuildEditors();
}

void TfrmPenaltySetup::BuildEditors() {
  auto *area = new QWidget;
  int columns = 0;
  for (int q = 1; q <= FQuestions; ++q) {
    const TPenaltyCell cell = PenaltyCell(q);
    columns = cell.Column;
    auto *label = new QLabel(QString::number(q), area);
    label->setObjectName(QString("lblS%1").arg(q));
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setGeometry(cell.LabelLeft, cell.LabelTop, kPenaltyLabelWidth, 16);
    auto *edit = new QLineEdit(area);
    edit->setObjectName(QString("dbeS%1").arg(q));
    edit->setGeometry(cell.EditLeft, cell.EditTop, kPenaltyEditWidth, 21);
    edit->setMaxLength(6); // what the penalty field holds
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this,
            [this, q](const QString &text) { SetPenalty(FMaster, q, text.toStdString()); });
    FEditors.push_back(edit);
  }
  // The width follows the last question's column, at 80 pixels a column plus a margin. The height
  // fits ten rows of 25 pixels.
  area->resize(columns * 80 + 10, 10 * 25 + 14);
  FUi->sbPoints->setWidget(area); // frees the placeholder page
  ShowPenalties();
}

void TfrmPenaltySetup::ShowPenalties() {
  for (int q = 1; q <= static_cast<int>(FEditors.size()); ++q)
    FEditors[q - 1]->setText(ToDisplayText(FMaster.AsString("S" + std::to_string(q))));
}

bool TfrmPenaltySetup::eventFilter(QObject *watched, QEvent *event) {
  if (TypedKeyRefused(event, DecimalKeyAccepted)) return true;
  return QDialog::eventFilter(watched, event);
}

void ShowPenaltySetup(TMemTable &master, int n, bool mainEdition, QWidget *parent) {
  TfrmPenaltySetup dialog(master, n, mainEdition, parent);
  dialog.exec();
}
