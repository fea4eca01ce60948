/*
 * A Qt dialog for the report output options, whose widgets mirror FLogic.View. Each widget signal
 * passes the user's action to FLogic, and ShowView then copies the updated view back into the
 * widgets. FShowing is set while ShowView runs, so the signals the widgets fire while being set
 * are ignored instead of being fed back into FLogic. Printer setup goes through the PrinterSetup
 * function, after which the printer's name is passed on to FLogic.
 */
#include "OrvantaRpFormSetup.h"

#include "ReportFiles.h"
#include "ui_OrvantaRpFormSetup.h"

#include <QPrintDialog>
#include <QPrinterInfo>
#include <QRegularExpressionValidator>

namespace {
QString Q(const std::string &s) { return QString::fromStdString(s); }
} // namespace

std::string PrinterPort(const std::string &) {
  // Qt does not tell a printer's device address; the name alone is shown.
  return "";
}

TfrmOrvantaRPSetupForm::TfrmOrvantaRPSetupForm(TRpRunSettings &settings, QPrinter &printer, IPrompts &prompts,
                                               QWidget *parent)
    : QDialog(parent), ui(new Ui::TfrmOrvantaRPSetupForm), FLogic(settings), FPrinter(printer), FPrompts(prompts) {
  ui->setupUi(this);
  setWindowTitle(Q(kOutputOptionsCaption));
  // By default the print dialog is shown on the printer, and the result is true only when it is
  // accepted.
  PrinterSetup = [this](QPrinter &p) { return QPrintDialog(&p, this).exec() == QDialog::Accepted; };
  // Digits only; an empty field is allowed.
  ui->CopiesED->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), ui->CopiesED));
  // The printer is passed to FLogic before the format list is filled, and ShowView then selects
  // the format from the view.
  FLogic.Show(PrinterName(), PrinterPort(PrinterName()));
  for (const auto &f : FLogic.View.Formats) ui->cboxFormat->addItem(Q(f));
  ShowView();
  auto choose = [this](TRpDestination d) {
    return [this, d](bool on) {
      // Toggling one button fires for the button going off as well; only the one turning on is
      // passed on.
      if (!on || FShowing) return;
      FLogic.DestinationChosen(d);
      ShowView();
    };
  };
  connect(ui->PrinterRB, &QRadioButton::toggled, this, choose(TRpDestination::Printer));
  connect(ui->PreviewRB, &QRadioButton::toggled, this, choose(TRpDestination::Preview));
  connect(ui->FileRB, &QRadioButton::toggled, this, choose(TRpDestination::File));
  connect(ui->editFileName, &QLineEdit::textChanged, this, [this](const QString &t) {
    if (FShowing) return;
    FLogic.FileNameChanged(t.toStdString());
    ShowView();
  });
  connect(ui->cboxFormat, &QComboBox::currentIndexChanged, this, [this](int i) {
    // Only the choice is recorded; the view is not shown again here.
    if (!FShowing) FLogic.FormatChosen(i);
  });
  // textEdited fires only for the user's typing, not for setText, so ShowView's own changes never
  // reach this slot.
  connect(ui->CopiesED, &QLineEdit::textEdited, this,
          [this](const QString &t) { FLogic.CopiesEdited(t.toStdString()); });
  // The check box writes straight into the view without a call into FLogic.
  connect(ui->CollateCK, &QCheckBox::toggled, this, [this](bool on) { FLogic.View.CollateChecked = on; });
  connect(ui->DuplexCK, &QCheckBox::toggled, this, [this](bool on) { FLogic.View.DuplexChecked = on; });
  connect(ui->FileNameSB, &QToolButton::clicked, this, [this] { Browse(); });
  connect(ui->SetupBB, &QPushButton::clicked, this, [this] { Setup(); });
  connect(ui->bbtnOK, &QPushButton::clicked, this, [this] {
    // FLogic is told before the dialog closes with its result.
    FLogic.Ok();
    accept();
  });
  connect(ui->CancelBB, &QPushButton::clicked, this, [this] {
    FLogic.Cancel();
    reject();
  });
}

TfrmOrvantaRPSetupForm::~TfrmOrvantaRPSetupForm() = default;

std::string TfrmOrvantaRPSetupForm::PrinterName() const {
  // With no printers installed the name is empty rather than whatever FPrinter holds.
  if (QPrinterInfo::availablePrinterNames().isEmpty()) return "";
  return FPrinter.printerName().toStdString();
}

void TfrmOrvantaRPSetupForm::ShowView() {
  const TRpSetupView &v = FLogic.View;
  FShowing = true;
  ui->PrinterLabel->setText(Q(v.PrinterLabel));
  ui->PrinterRB->setEnabled(v.PrinterEnabled);
  ui->PreviewRB->setEnabled(v.PreviewEnabled);
  ui->FileRB->setEnabled(v.FileEnabled);
  ui->PrinterRB->setChecked(v.Checked == TRpDestination::Printer);
  ui->PreviewRB->setChecked(v.Checked == TRpDestination::Preview);
  ui->FileRB->setChecked(v.Checked == TRpDestination::File);
  ui->editFileName->setEnabled(v.FileNameEnabled);
  ui->FileNameSB->setEnabled(v.FileNameEnabled);
  ui->cboxFormat->setEnabled(v.FormatEnabled);
  // The text is replaced only when it differs, so a field that already matches keeps its cursor
  // while the user types.
  if (ui->editFileName->text() != Q(v.FileName)) ui->editFileName->setText(Q(v.FileName));
  ui->cboxFormat->setCurrentIndex(v.FormatIndex);
  ui->bbtnOK->setEnabled(v.OkEnabled);
  ui->SetupBB->setEnabled(v.SetupEnabled);
  ui->CopiesED->setEnabled(v.CopiesEnabled);
  ui->lblCopies->setEnabled(v.CopiesEnabled);
  if (ui->CopiesED->text() != Q(v.CopiesText)) ui->CopiesED->setText(Q(v.CopiesText));
  ui->CollateCK->setEnabled(v.CollateEnabled);
  ui->CollateCK->setChecked(v.CollateChecked);
  ui->DuplexCK->setEnabled(v.DuplexEnabled);
  ui->DuplexCK->setChecked(v.DuplexChecked);
  FShowing = false;
}

void TfrmOrvantaRPSetupForm::Browse() {
  auto name = BrowseReportFile(FPrompts, FLogic.View);
  if (!name) return;
  FLogic.FileNameChanged(*name);
  // The chosen file's extension picks the format, as the dialog's filter would.
  int format = ReportFormatOfFile(*name);
  // A negative result means the extension names no known format, and the current format stays.
  if (format >= 0) FLogic.FormatChosen(format);
  ShowView();
}

void TfrmOrvantaRPSetupForm::Setup() {
  // A cancelled printer dialog leaves the view and FLogic as they were.
  if (!PrinterSetup(FPrinter)) return;
  FLogic.PrinterChanged(PrinterName(), PrinterPort(PrinterName()));
  ShowView();
}
