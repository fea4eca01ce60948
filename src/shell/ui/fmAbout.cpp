/*
 * Fills the about box from the running edition's texts and logo, the program's start name and the
 * build's version. It also logs the box's closing.
 */
#include "fmAbout.h"

#include "BrandArt.h"
#include "ProgramFolder.h"
#include "TraceLog.h"
#include "uEdition.h"
#include "ui_fmAbout.h"

TfrmAbout::TfrmAbout(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmAbout>()) {
  ui->setupUi(this);
  bool mainEdition = IsMainEdition();
  const TEditionTexts &texts = EditionTexts(mainEdition);
  setWindowTitle(QString::fromStdString(texts.AboutCaption));
  ui->lblNotice->setText(QString::fromStdString(texts.Notice));
  ui->imgLogo->setPixmap(BrandLogo(mainEdition, 260, 70));
  // Linux executables carry no version resource: the version comes from the build.
  ui->lblProgramName->setText(QString::fromStdString(ProgramStartName()));
  // TALLYMERE_VERSION must come from the build as a string literal, because QStringLiteral accepts
  // only a literal.
  ui->lblVersion->setText(QStringLiteral("Version ") + QStringLiteral(TALLYMERE_VERSION));
  connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmAbout::~TfrmAbout() = default;

// Both read back the labels, so callers get exactly what the box shows.
QString TfrmAbout::ProgramNameText() const { return ui->lblProgramName->text(); }
QString TfrmAbout::VersionText() const { return ui->lblVersion->text(); }

// Accept and reject both end in done, so the close is logged whether OK, Escape or the close box
// ends the dialog.
void TfrmAbout::done(int result) {
  TraceWrite("Close About Window");
  QDialog::done(result);
}
