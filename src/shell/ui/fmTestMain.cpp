/*
 * Each start-window button runs its handler under Guarded with the prompts. A handler opens a
 * modal window through ExecDialog or ends the program through EndApplication. The constructor sets
 * these two members to exec and QApplication::quit. Each window is built on the stack, used once
 * and gone when its handler returns. The edition's captions, notice, logo and about icon are set
 * on each show rather than at construction.
 */
#include "fmTestMain.h"

#include "BrandArt.h"
#include "Guarded.h"
#include "ScanWindow.h"
#include "TraceLog.h"
#include "fmAbout.h"
#include "fmTestWork.h"
#include "uEdition.h"
#include "ui_fmTestMain.h"

#include <QApplication>
#include <QDialog>
#ifdef TALLYMERE_HAS_SHEETS_UI
#include "frmScanFormCreate.h"
#endif

TfrmMain::TfrmMain(IPrompts &prompts, ISound &sound, std::string firstArgument, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TfrmMain>()), FPrompts(prompts), FSound(sound),
      FFirstArgument(std::move(firstArgument)) {
  ui->setupUi(this);
  setFixedSize(478, 363);
  ExecDialog = [](QDialog &d) { return d.exec(); };
  EndApplication = [] { QApplication::quit(); };
  connect(ui->btnStart, &QPushButton::clicked, this, [this] { Guarded(FPrompts, [this] { StartClicked(); }); });
  connect(ui->btnPrint, &QPushButton::clicked, this, [this] { Guarded(FPrompts, [this] { PrintClicked(); }); });
  connect(ui->btnAbout, &QToolButton::clicked, this, [this] { Guarded(FPrompts, [this] { AboutClicked(); }); });
  connect(ui->btnExit, &QPushButton::clicked, this, [this] { Guarded(FPrompts, [this] { ExitClicked(); }); });
}

TfrmMain::~TfrmMain() { TraceWrite("Close Main Form"); }

void TfrmMain::showEvent(QShowEvent *event) {
  TraceWrite("Application Show Main Form");
  bool mainEdition = IsMainEdition();
  const TEditionTexts &texts = EditionTexts(mainEdition);
  setWindowTitle(QString::fromStdString(texts.StartCaption));
  ui->lblTitle->setText(QString::fromStdString(texts.StartTitle));
  ui->lblNotice->setText(QString::fromStdString(texts.Notice));
  ui->imgLogo->setPixmap(BrandLogo(mainEdition, 300, 90));
  ui->btnAbout->setIcon(QIcon(AboutGlyph(mainEdition)));
  QWidget::showEvent(event);
}

void TfrmMain::StartClicked() {
  TraceWrite("Start Clicked");
  TfrmTestWork wizard(FPrompts, FSound, FFirstArgument, this);
  // The wizard gets the same ExecDialog, so its own about box also goes through the replaced
  // runner.
  wizard.ExecDialog = ExecDialog;
  ExecDialog(wizard);
  // Only the wizard's ExitApplication ends the program; a wizard closed otherwise returns here.
  if (wizard.Logic().ExitApplication) EndApplication();
}

// Without the sheets UI built in, Print does nothing.
void TfrmMain::PrintClicked() {
#ifdef TALLYMERE_HAS_SHEETS_UI
  TfrmPrintScan generator(ParseSwitches(FFirstArgument).Test, this);
  // Scan Sheets only scans and saves: the listed pages are not scored.
  generator.OnScanSheets = [this, &generator] { ProgramScanWindow(&generator, FPrompts)->ScanAndList(); };
  ExecDialog(generator);
#endif
}

void TfrmMain::AboutClicked() {
  TraceWrite("Click About");
  TfrmAbout about(this);
  ExecDialog(about);
}

void TfrmMain::ExitClicked() {
  TraceWrite("Click Exit");
  // Exit asks first; answering no keeps the window open.
  if (Confirm(FPrompts, "Are you sure you want to exit?")) EndApplication();
}
