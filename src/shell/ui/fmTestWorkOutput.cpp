// The wizard's Output and Finished pages.
#include "fmTestWork.h"

#include "BrandArt.h"
#include "KeyFilters.h"
#include "TMemTableModel.h"
#include "TraceLog.h"
#include "uEdition.h"
#include "uExportFormats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

void TfrmTestWork::BuildOutputPage() {
  TPageFrame f = AddPage(4, "Output", "Configure the test report output.", "  &Back", "&Next  ");
  connect(f.Back, &QPushButton::clicked, this, [this] { Run([this] { FLogic->OutputBack(); }); });
  connect(f.Next, &QPushButton::clicked, this, [this] { Run([this] { FLogic->OutputNext(); }); });
  AddButton(f, "btnSaveProfileAs", "Save Profile As...", [this] { FLogic->SaveProfileAs(); });

  auto *exportBox = new QGroupBox(" Export ");
  auto *el = new QGridLayout(exportBox);
  cbExport = new QComboBox;
  cbExport->setObjectName("cbExport");
  cbExport->setPlaceholderText(QString::fromStdString(kSelectFormatPrompt));
  for (const auto &format : ExportFormats()) cbExport->addItem(QString::fromStdString(format.ListEntry));
  cbQuotes = new QCheckBox("Use &Quotes (\") in Output File");
  cbQuotes->setObjectName("cbQuotes");
  cbZeros = new QCheckBox("Use Leading Zeros for All ID Output");
  cbZeros->setObjectName("cbZeros");
  cbZeros->setChecked(true);
  edtFileName = new QLineEdit;
  edtFileName->setObjectName("edtFileName");
  edtFileName->setReadOnly(true);
  auto *btnExport = new QPushButton("&Export to File");
  btnExport->setObjectName("btnExport");
  btnExport->setAutoDefault(false);
  connect(btnExport, &QPushButton::clicked, this, [this] { Run([this] { FLogic->ExportToFile(); }); });
  el->addWidget(cbExport, 0, 0, 1, 2);
  el->addWidget(btnExport, 0, 2);
  el->addWidget(cbQuotes, 1, 0, 1, 3);
  el->addWidget(cbZeros, 2, 0, 1, 3);
  el->addWidget(new QLabel("Last Save Directory:"), 3, 0);
  el->addWidget(edtFileName, 3, 1, 1, 2);
  el->setColumnStretch(1, 1);

  auto *printBox = new QGroupBox(" Print ");
  auto *pl = new QGridLayout(printBox);
  auto *btnSummary = new QPushButton("&Summary Report Output");
  btnSummary->setObjectName("btnSummary");
  auto *btnReports = new QPushButton("Student &Reports Output");
  btnReports->setObjectName("btnReports");
  auto *btnAnalysis = new QPushButton("&Analysis Report");
  btnAnalysis->setObjectName("btnAReport");
  for (auto *b : {btnSummary, btnReports, btnAnalysis}) b->setAutoDefault(false);
  connect(btnSummary, &QPushButton::clicked, this, [this] { Run([this] { FLogic->SummaryReport(); }); });
  connect(btnReports, &QPushButton::clicked, this, [this] { Run([this] { FLogic->StudentReports(); }); });
  connect(btnAnalysis, &QPushButton::clicked, this, [this] { Run([this] { FLogic->AnalysisReport(); }); });
  cbSumOverall = new QCheckBox("Print Overall Results");
  cbSumOverall->setObjectName("cbSumOverall");
  cbStdOverall = new QCheckBox("Print Overall Results");
  cbStdOverall->setObjectName("cbStdOverall");
  cbStdCorrect = new QCheckBox("Print Correct Answers");
  cbStdCorrect->setObjectName("cbStdCorrect");
  pl->addWidget(btnSummary, 0, 0);
  pl->addWidget(cbSumOverall, 0, 1, 1, 2);
  pl->addWidget(btnReports, 1, 0);
  pl->addWidget(cbStdOverall, 1, 1, 1, 2);
  pl->addWidget(cbStdCorrect, 2, 1, 1, 2);
  pl->addWidget(btnAnalysis, 3, 0);
  auto *btnGroups = new QPushButton("Set Question &Groups");
  btnGroups->setObjectName("BitBtn2");
  btnGroups->setAutoDefault(false);
  connect(btnGroups, &QPushButton::clicked, this, [this] { Run([this] { FLogic->SetQuestionGroups(); }); });
  pl->addWidget(btnGroups, 4, 0);
  edtImage = new QLineEdit;
  edtImage->setObjectName("edtImage");
  edtImage->setReadOnly(true);
  auto *btnImage = new QPushButton("Browse ...");
  btnImage->setObjectName("btnImage");
  btnImage->setAutoDefault(false);
  connect(btnImage, &QPushButton::clicked, this, [this] { Run([this] { FLogic->BrowseImage(); }); });
  auto *btnClearImage = new QPushButton("Clear");
  btnClearImage->setObjectName("btnClearImage");
  btnClearImage->setAutoDefault(false);
  connect(btnClearImage, &QPushButton::clicked, this, [this] { Run([this] { FLogic->ClearImage(); }); });
  auto *imageNote = new QLabel("Image size shuold be 1.5\" wide x 0.75\" high (.bmp)");
  pl->addWidget(new QLabel("Image File Name:"), 5, 0);
  pl->addWidget(edtImage, 5, 1);
  pl->addWidget(btnImage, 5, 2);
  pl->addWidget(btnClearImage, 5, 3);
  pl->addWidget(imageNote, 6, 0, 1, 4);
  pl->setColumnStretch(1, 1);
  pl->setRowStretch(7, 1);

  auto *namesBox = new QGroupBox(" Student Names ");
  auto *nl = new QGridLayout(namesBox);
  edtNames = new QLineEdit;
  edtNames->setObjectName("edtNames");
  btnBrowseNames = new QPushButton("Browse ...");
  btnBrowseNames->setObjectName("btnBrowseNames");
  btnBrowseNames->setAutoDefault(false);
  edtNames->setReadOnly(true);
  connect(btnBrowseNames, &QPushButton::clicked, this, [this] { Run([this] { FLogic->BrowseNames(); }); });
  cbNames = new QCheckBox("Use student &names file");
  cbNames->setObjectName("cbNames");
  PreferMnemonic(f.Next, cbNames); // Alt+N is Next
  connect(cbNames, &QCheckBox::toggled, this, [this](bool on) {
    if (!FShowing) Run([this, on] { FLogic->UseNamesChanged(on); });
  });
  cbFieldNames = new QCheckBox("Field names in first record of file");
  cbFieldNames->setObjectName("cbFieldNames");
  cbFieldNames->setEnabled(false);
  dbgNames = new QTableView;
  dbgNames->setObjectName("dbgNames");
  FNamesModel =
      new TMemTableModel(FLogic->Session.kbmNames, {{"ID", "ID", 80, false}, {"Name", "Name", 200, false}}, this);
  dbgNames->setModel(FNamesModel);
  nl->addWidget(new QLabel("File Name:"), 0, 0);
  nl->addWidget(edtNames, 0, 1);
  nl->addWidget(btnBrowseNames, 0, 2);
  nl->addWidget(cbNames, 1, 1, 1, 2);
  nl->addWidget(cbFieldNames, 2, 1, 1, 2);
  nl->addWidget(dbgNames, 3, 0, 1, 3);

  auto *grid = new QGridLayout;
  grid->addWidget(exportBox, 0, 0);
  grid->addWidget(printBox, 1, 0);
  grid->addWidget(namesBox, 0, 1, 2, 1);
  grid->setRowStretch(1, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  f.Body->addLayout(grid, 1);
}

void TfrmTestWork::BuildFinishedPage() {
  TPageFrame f =
      AddPage(5, "Finished", QString::fromStdString(EditionTexts(FMainEdition).FinishedHeading), "  &Back", "&Done  ");
  f.Next->setObjectName("btnDone");
  connect(f.Back, &QPushButton::clicked, this, [this] { Run([this] { FLogic->FinishedBack(); }); });
  connect(f.Next, &QPushButton::clicked, this, [this] { Run([this] { FLogic->Done(); }); });
  auto *logo = new QLabel;
  logo->setObjectName("imgFinished");
  logo->setAlignment(Qt::AlignCenter);
  logo->setPixmap(BrandLogo(FMainEdition, 420, 130));
  f.Body->addWidget(logo, 1);
}

void TfrmTestWork::ShowOutput() {
  TTestWork &w = *FLogic;
  cbSumOverall->setChecked(w.SumOverall);
  cbStdOverall->setChecked(w.StdOverall);
  cbStdCorrect->setChecked(w.StdCorrect);
  cbZeros->setChecked(w.UseLeadingZeros);
  cbQuotes->setChecked(w.QuotesChecked);
  ShowEditText(edtImage, QString::fromStdString(w.ImageFileText));
  ShowEditText(edtFileName, QString::fromStdString(w.LastDirText));
  ShowEditText(edtNames, QString::fromStdString(w.NameFileText));
  if (cbExport->count() > 0) cbExport->setCurrentIndex(w.ExportIndex);
}
