/*
 * Dialog that sends the digit count and question text to its TSheetGenerator. The generator caps
 * the text, supplies the captions and prints the sheets through the prompts and report output.
 * Every button and combo handler goes through Run, so a thrown error ends in an error box. In
 * diagnostic mode, ReadGraphic loads image pages, shows the first one and appends the text read
 * from them to the memo. An event filter on the questions edit drops typed non-digits.
 */
#include "frmScanFormCreate.h"

#include "TQtPrompts.h"
#include "TQtReportOutput.h"
#include "uImageFile.h"
#include "uReadGraphic.h"
#include "ui_frmScanFormCreate.h"

#include <QKeyEvent>
#include <QPixmap>
#include <QScrollBar>

namespace {
// Dialog size used once the diagnostic controls are hidden.
const QSize PlainSize(570, 220);

// Object names of the controls hidden by name when not in diagnostic mode.
const QList<const char *> DiagnosticControls{"lblAMThreshold", "edtAMThreshold", "lblRMThreshold",
                                             "edtRMThreshold", "lblPageWidth",   "edtPageWidth",
                                             "btnReadGraphic", "imgScroll",      "memText"};

// A one-bit page as a Qt image: both keep the leftmost pixel in the most
// significant bit; the page's words are copied byte by byte.
QImage ImageOf(const TBitPage &page) {
  QImage image(page.Width(), page.Height(), QImage::Format_Mono);
  // Index 0 is white and index 1 is black, so a set bit shows as a black pixel.
  image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  for (int y = 0; y < page.Height(); ++y) {
    uchar *out = image.scanLine(y);
    const uint32_t *in = page.Line(y);
    // Byte i of the scan line is byte i % 4 of word i / 4, counted from the top. For i = 5 that is
    // word 1 shifted right by 16. A width of 10 pixels needs 2 bytes.
    for (int i = 0; i < (page.Width() + 7) / 8; ++i) out[i] = uchar(in[i / 4] >> (24 - 8 * (i % 4)));
  }
  return image;
}
} // namespace

bool IsQuestionsKeyAccepted(const QString &typed) {
  // Non-printing keys give empty or unprintable text and so pass.
  for (QChar c : typed)
    if (c.isPrint() && !(c >= '0' && c <= '9')) return false;
  return true;
}

// FOwnPrompts and FOwnOutput are declared before the references, so they exist when FPrompts and
// FOutput are bound to them.
TfrmPrintScan::TfrmPrintScan(bool diagnosticMode, QWidget *parent)
    : QDialog(parent), ui(new Ui::TfrmPrintScan), FOwnPrompts(new TQtPrompts(this)),
      FOwnOutput(new TQtReportOutput(this)), FPrompts(*FOwnPrompts), FOutput(*FOwnOutput) {
  Setup(diagnosticMode);
}

// The dialog does not own these; they are used by reference for its whole life.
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
  // Each connection wraps its handler in Run, so an exception shows an error box instead of
  // leaving the slot.
  connect(ui->cbxNumDigits, &QComboBox::currentIndexChanged, this, [this] { Run([this] { DigitsChanged(); }); });
  connect(ui->btnGenerateForm, &QPushButton::clicked, this, [this] { Run([this] { GenerateForm(); }); });
  connect(ui->btnForClass, &QPushButton::clicked, this, [this] { Run([this] { GenerateForClass(); }); });
  // With no OnScanSheets set, the button does nothing.
  connect(ui->btnScanSheets, &QPushButton::clicked, this, [this] {
    if (OnScanSheets) Run(OnScanSheets);
  });
  connect(ui->btnReadGraphic, &QPushButton::clicked, this, [this] { Run([this] { ReadGraphic(); }); });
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
  // The generator returns the question text, possibly capped to the new maximum. The edit is
  // rewritten only when that text changed.
  std::string capped = FGenerator.DigitsChanged(ui->cbxNumDigits->currentText().toInt(), questions);
  if (capped != questions) ui->edtNumQuestions->setText(QString::fromStdString(capped));
  ui->lblMaxQuestions->setText(QString::fromStdString(FGenerator.MaxQuestionsCaption()));
  ui->lblMaxPerPage->setText(QString::fromStdString(FGenerator.PerPageCaption()));
}

void TfrmPrintScan::GenerateForm() {
  FGenerator.Generate(ui->cbxNumDigits->currentText().toStdString(), ui->edtNumQuestions->text().toStdString(),
                      FPrompts, FOutput);
}

void TfrmPrintScan::GenerateForClass() {
  FGenerator.GenerateForClass(ui->cbxNumDigits->currentText().toStdString(), ui->edtNumQuestions->text().toStdString(),
                              ui->edtTestName->text().toStdString(), ui->spnBlankSheets->value(), FPrompts, FOutput);
}

void TfrmPrintScan::ReadGraphic() {
  const auto path = FPrompts.OpenFile("Open Graphic", "", "");
  // A cancelled open dialog gives no path, and nothing changes.
  if (!path) return;
  FGraphic = LoadImagePages(*path);
  ShowGraphic(FGraphic.front());
  TReadGraphicFields fields{ui->cbxNumDigits->currentText().toStdString(), ui->edtNumQuestions->text().toStdString(),
                            ui->edtAMThreshold->text().toStdString(), ui->edtRMThreshold->text().toStdString(),
                            ui->edtPageWidth->text().toStdString()};
  const QString text = QString::fromStdString(ReadGraphicText(FGraphic, fields));
  // The read text separates lines with CR LF. Empty lines are dropped, and each remaining line is
  // appended on its own.
  for (const QString &line : text.split("\r\n", Qt::SkipEmptyParts)) ui->memText->appendPlainText(line);
}

// The sheet fills the view's width; the rest scrolls.
void TfrmPrintScan::ShowGraphic(const TBitPage &page) {
  // The image is scaled to the viewport's width, so its height decides how far the view scrolls.
  const int width = ui->imgScroll->viewport()->width();
  const QPixmap pixmap = QPixmap::fromImage(
      ImageOf(page).convertToFormat(QImage::Format_Grayscale8).scaledToWidth(width, Qt::SmoothTransformation));
  ui->imgView->setPixmap(pixmap);
  ui->imgView->resize(pixmap.size());
}

bool TfrmPrintScan::eventFilter(QObject *watched, QEvent *event) {
  if (watched == ui->edtNumQuestions && event->type() == QEvent::KeyPress) {
    auto *key = static_cast<QKeyEvent *>(event);
    // Returning true swallows the key, so the edit never sees it.
    if (!IsQuestionsKeyAccepted(key->text())) return true;
  }
  return QDialog::eventFilter(watched, event);
}
