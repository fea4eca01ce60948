// The wizard's Configuration page.
#include "fmTestWork.h"

#include "KeyFilters.h"
#include "TMemTableModel.h"
#include "TraceLog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {
QLineEdit *ReadOnlyEdit(const QString &name) {
  auto *e = new QLineEdit;
  e->setObjectName(name);
  e->setReadOnly(true);
  e->setMaximumWidth(70);
  return e;
}
QString Q(const std::string &s) { return QString::fromStdString(s); }
} // namespace

void TfrmTestWork::BuildConfigurationPage() {
  TPageFrame f = AddPage(0, "Configuration", "Enter Configuration Data", "  &Back", "&Next  ");
  connect(f.Back, &QPushButton::clicked, this, [this] { Run([this] { FLogic->ConfigurationBack(); }); });
  connect(f.Next, &QPushButton::clicked, this, [this] { Run([this] { FLogic->ConfigurationNext(); }); });
  AddButton(f, "btnRecogSettings", "Recognition Settings", [this] { FLogic->MenuRecognitionSettings(); });
  btnLoadProfile = AddButton(f, "btnLoadProfile", "Load &Profile", [this] { FLogic->LoadProfile(); });

  auto *columns = new QHBoxLayout;
  auto *form = new QFormLayout;
  edtTestName = new QLineEdit;
  edtTestName->setObjectName("edtTestName");
  FilterFileNameChars(edtTestName);
  edtTestID = new QLineEdit;
  edtTestID->setObjectName("edtTestID");
  FilterFileNameChars(edtTestID);
  edtDate = new QLineEdit;
  edtDate->setObjectName("edtDate");
  edtDate->setMaximumWidth(110);
  cbxFormNumber = new QComboBox;
  cbxFormNumber->setObjectName("cbxFormNumber");
  for (const auto &code : kFormNumbers) cbxFormNumber->addItem(Q(code));
  connect(cbxFormNumber, &QComboBox::currentTextChanged, this, [this](const QString &t) {
    if (!FShowing) Run([this, t] { FLogic->FormNumberChanged(t.toStdString()); });
  });
  form->addRow("TestName:", edtTestName);
  form->addRow("Test ID:", edtTestID);
  form->addRow("Date:", edtDate);
  auto *formRow = new QHBoxLayout;
  formRow->addWidget(cbxFormNumber);
  formRow->addStretch(1);
  form->addRow("Form Number:", formRow);
  auto *formNotes =
      new QLabel("Select the first five numbers of the form number.\n(Last 4 numbers are version numbers.)");
  formNotes->setStyleSheet("color: #555;");
  form->addRow("", formNotes);
  edtFormQty = ReadOnlyEdit("edtFormQty");
  edtFormDigits = ReadOnlyEdit("edtFormDigits");
  auto *qtyRow = new QHBoxLayout;
  qtyRow->addWidget(edtFormQty);
  qtyRow->addWidget(new QLabel("Form ID Digits:"));
  qtyRow->addWidget(edtFormDigits);
  qtyRow->addStretch(1);
  form->addRow("Form Question Qty:", qtyRow);
  edtQty = new QLineEdit;
  edtQty->setObjectName("edtQty");
  edtQty->setMaximumWidth(70);
  FilterDigits(edtQty);
  auto *nRow = new QHBoxLayout;
  nRow->addWidget(edtQty);
  nRow->addWidget(new QLabel("(1-330)"));
  nRow->addSpacing(16);
  nRow->addWidget(new QLabel("Display\nDecimal Places"));
  cbDecimals = new QComboBox;
  cbDecimals->setObjectName("cbDecimals");
  cbDecimals->addItems({"1", "2", "3", "4"});
  connect(cbDecimals, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!FShowing) Run([this, i] { FLogic->DecimalsChanged(i); });
  });
  nRow->addWidget(cbDecimals);
  nRow->addStretch(1);
  form->addRow("Number of Relevant Questions:", nRow);
  cbSoundOn = new QCheckBox("Use Drop &Sounds");
  cbSoundOn->setObjectName("cbSoundOn");
  form->addRow("", cbSoundOn);
  columns->addLayout(form, 3);

  auto *labels = new QGroupBox(" Answer Labels ");
  auto *grid = new QGridLayout(labels);
  grid->addWidget(new QLabel("Odd Questions"), 0, 0, 1, 6);
  grid->addWidget(new QLabel("Even Questions"), 2, 0, 1, 6);
  for (int i = 0; i < 12; ++i) {
    auto *e = new QLineEdit;
    e->setObjectName(QString(i < 6 ? "edtOdd%1" : "edtEven%1").arg(QChar('A' + i % 6)));
    e->setMaximumWidth(26);
    e->setAlignment(Qt::AlignCenter);
    FilterLabel(e);
    grid->addWidget(e, i < 6 ? 1 : 3, i % 6);
    FLabelEdits[i] = e;
  }
  auto *defaults = new QPushButton("&Default");
  defaults->setObjectName("btnDefault");
  defaults->setAutoDefault(false);
  connect(defaults, &QPushButton::clicked, this, [this] { Run([this] { FLogic->DefaultLabels(); }); });
  grid->addWidget(defaults, 4, 0, 1, 6);
  columns->addWidget(labels, 1, Qt::AlignTop);
  f.Body->addLayout(columns);

  auto *print = new QGroupBox(" Print ");
  auto *pl = new QGridLayout(print);
  edtNamesC = new QLineEdit;
  edtNamesC->setObjectName("edtNamesC");
  btnBrowseNamesC = new QPushButton("Browse ...");
  btnBrowseNamesC->setObjectName("btnBrowseNamesC");
  btnBrowseNamesC->setAutoDefault(false);
  edtNamesC->setReadOnly(true);
  connect(btnBrowseNamesC, &QPushButton::clicked, this, [this] { Run([this] { FLogic->BrowseNames(); }); });
  cbNamesC = new QCheckBox("Use student &names file");
  cbNamesC->setObjectName("cbNamesC");
  PreferMnemonic(f.Next, cbNamesC); // Alt+N is Next
  connect(cbNamesC, &QCheckBox::toggled, this, [this](bool on) {
    if (!FShowing) Run([this, on] { FLogic->UseNamesChanged(on); });
  });
  cbFieldNamesC = new QCheckBox("Field names in first record of file");
  cbFieldNamesC->setObjectName("cbFieldNamesC");
  cbFieldNamesC->setEnabled(false);
  dbgNamesC = new QTableView;
  dbgNamesC->setObjectName("dbgNamesC");
  dbgNamesC->setMinimumHeight(70);
  cbPrintScan = new QCheckBox("Print Student Reports when Scanned");
  cbPrintScan->setObjectName("cbPrintScan");
  cbxPrintScanTo = new QComboBox;
  cbxPrintScanTo->setObjectName("cbxPrintScanTo");
  cbxPrintScanTo->setMinimumWidth(180);
  pl->addWidget(new QLabel("File Name:"), 0, 0);
  pl->addWidget(edtNamesC, 0, 1);
  pl->addWidget(btnBrowseNamesC, 0, 2);
  pl->addWidget(cbNamesC, 1, 1, 1, 2);
  pl->addWidget(cbFieldNamesC, 2, 1, 1, 2);
  pl->addWidget(dbgNamesC, 0, 3, 4, 1);
  pl->addWidget(cbPrintScan, 3, 0, 1, 2);
  auto *printRow = new QHBoxLayout;
  printRow->addWidget(new QLabel("Print to:"));
  printRow->addWidget(cbxPrintScanTo, 1);
  pl->addLayout(printRow, 4, 0, 1, 3);
  pl->setColumnStretch(1, 1);
  pl->setColumnStretch(3, 1);
  f.Body->addWidget(print);
  f.Body->addStretch(1);
}

void TfrmTestWork::ShowConfiguration() {
  TTestWork &w = *FLogic;
  btnLoadProfile->setVisible(w.LoadProfileVisible);
  ShowEditText(edtTestName, Q(w.TestNameText));
  ShowEditText(edtTestID, Q(w.TestIDText));
  ShowEditText(edtDate, Q(w.DateText));
  cbxFormNumber->setCurrentText(Q(w.FormNumberText));
  ShowEditText(edtFormQty, QString::number(w.Session.FormQuestionQty));
  ShowEditText(edtFormDigits, QString::number(w.Session.IdDigits));
  ShowEditText(edtQty, Q(w.RelevantQuestionsText));
  cbDecimals->setCurrentIndex(w.DecimalsIndex);
  cbSoundOn->setChecked(w.Page == wpConfiguration ? w.UseSoundsChecked : w.Session.SoundOn);
  for (int i = 0; i < 12; ++i) ShowEditText(FLabelEdits[i], Q(w.LabelEditTexts[i]));
  ShowEditText(edtNamesC, Q(w.NameFileText));
  cbPrintScan->setChecked(w.PrintOnScanChecked);
  cbxPrintScanTo->clear();
  for (const auto &p : w.PrinterNames) cbxPrintScanTo->addItem(Q(p));
  cbxPrintScanTo->setCurrentIndex(cbxPrintScanTo->findText(Q(w.PrintToText)));
}

void TfrmTestWork::ShowNamesControls() {
  TTestWork &w = *FLogic;
  bool on = w.UseNamesChecked;
  for (QCheckBox *c : {cbNamesC, cbNames})
    if (c) c->setChecked(on);
  for (QWidget *c :
       std::initializer_list<QWidget *>{edtNamesC, btnBrowseNamesC, dbgNamesC, edtNames, btnBrowseNames, dbgNames})
    if (c) {
      c->setEnabled(on);
      c->setBackgroundRole(on ? QPalette::Base : QPalette::Button);
    }
}

void TfrmTestWork::ReadControls() {
  TTestWork &w = *FLogic;
  w.TestNameText = edtTestName->text().toStdString();
  w.TestIDText = edtTestID->text().toStdString();
  w.DateText = edtDate->text().toStdString();
  w.Session.Date = w.DateText;
  w.FormNumberText = cbxFormNumber->currentText().toStdString();
  w.RelevantQuestionsText = edtQty->text().toStdString();
  w.DecimalsIndex = cbDecimals->currentIndex();
  if (w.Page == wpConfiguration) w.UseSoundsChecked = cbSoundOn->isChecked();
  for (int i = 0; i < 12; ++i) w.LabelEditTexts[i] = FLabelEdits[i]->text().toStdString();
  w.PrintOnScanChecked = cbPrintScan->isChecked();
  w.PrintToText = cbxPrintScanTo->currentText().toStdString();
  w.DefaultPointValueText = edtDefPoint->text().toStdString();
  if (cbZeros) w.UseLeadingZeros = cbZeros->isChecked();
  if (cbQuotes) w.QuotesChecked = cbQuotes->isChecked();
  if (cbSumOverall) w.SumOverall = cbSumOverall->isChecked();
  if (cbStdOverall) w.StdOverall = cbStdOverall->isChecked();
  if (cbStdCorrect) w.StdCorrect = cbStdCorrect->isChecked();
  if (edtImage) w.ImageFileText = edtImage->text().toStdString();
  if (cbExport) w.ExportIndex = cbExport->currentIndex();
}
