#include "frmScanFormCreate.h"

#include "TQtPrompts.h"
#include "TQtReportOutput.h"
#include "ui_frmScanFormCreate.h"

#include <QKeyEvent>

namespace {
const QSize PlainSize(570, 220);

const QList<const char *> DiagnosticControls{"lblAMThreshold", "edtAMThreshold", "lblRMThreshold",
                                             "edtRMThreshold", "lblPageWidth",   "edtPageWidth",
                                             "btnReadGraphic", "imgScroll",      "memText"};
} // namespace

bool IsQuestionsKeyAccepted(const QString &typed) {
  for (QChar c : typed)
    if (c.isPrint() && !(c >= '0' && c <= '9')) return false;
  return true;
}

TfrmPrintScan::TfrmPrintScan(bool diagnosticMode, QWidget *parent)
    : QDialog(parent), ui(new Ui::TfrmPrintScan), FOwnPrompts(new TQtPrompts(this)),
      FOwnOutput(new TQtReportOutput(this)), FPrompts(*FOwnPrompts), FOutput(*FOwnOutput) {
  Setup(diagnosticMode);
}

TfrmPrintScan::TfrmPrintScan(IPrompts &prompts, IReportOutput &output, bool diagnosticMode, QWidget *parent)
    : QDialog(parent), ui(new Ui::TfrmPrintScan), FPrompts(prompts), FOutput(output) {
  Setup(diagnosticMode);
}

TfrmPrintScan::~TfrmPrintScan() = default;

void TfrmPrintScan::Setup(bool diagnosticMode) {
  ui->setupUi(this);
  ui->edtNumQuestions->installEventFilter(this);
  if (!diagnosticMode) {
    for (const char *name : DiagnosticControls) findChild<QWidget *>(name)->hide();
    resize(PlainSize);
  }
  connect(ui->cbxNumDigits, &QComboBox::currentIndexChanged, this, [this] { Run([this] { DigitsChanged(); }); });
  connect(ui->btnGenerateForm, &QPushButton::clicked, this, [this] { Run([this] { GenerateForm(); }); });
  connect(ui->btnScanSheets, &QPushButton::clicked, this, [this] {
    if (OnScanSheets) Run(OnScanSheets);
  });
  connect(ui->btnReadGraphic, &QPushButton::clicked, this, [this] {
    if (OnReadGraphic) Run(OnReadGraphic);
  });
}

// An error ends the handler in an error box; it never crosses the event loop.
void TfrmPrintScan::Run(const std::function<void()> &handler) {
  try {
    handler();
  } catch (const std::exception &e) {
    ShowError(FPrompts, e.what());
  }
}

void TfrmPrintScan::DigitsChanged() {
  std::string questions = ui->edtNumQuestions->text().toStdString();
  std::string capped = FGenerator.DigitsChanged(ui->cbxNumDigits->currentText().toInt(), questions);
  if (capped != questions) ui->edtNumQuestions->setText(QString::fromStdString(capped));
  ui->lblMaxQuestions->setText(QString::fromStdString(FGenerator.MaxQuestionsCaption()));
  ui->lblMaxPerPage->setText(QString::fromStdString(FGenerator.PerPageCaption()));
}

void TfrmPrintScan::GenerateForm() {
  FGenerator.Generate(ui->cbxNumDigits->currentText().toStdString(), ui->edtNumQuestions->text().toStdString(),
                      FPrompts, FOutput);
}

bool TfrmPrintScan::eventFilter(QObject *watched, QEvent *event) {
  if (watched == ui->edtNumQuestions && event->type() == QEvent::KeyPress) {
    auto *key = static_cast<QKeyEvent *>(event);
    if (!IsQuestionsKeyAccepted(key->text())) return true;
  }
  return QDialog::eventFilter(watched, event);
}
