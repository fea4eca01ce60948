/*
 * Builds the Configuration page and moves values both ways between its controls and TTestWork.
 * Each button and change signal runs its logic handler through the host. The host calls
 * ReadControls before the handler and ShowState after it, so those two methods must cover the same
 * fields in matching form. The three change signals are dropped while Showing() is true. That way
 * ShowState writing a combo box or check box is not mistaken for a teacher's change.
 */
#include "fmTestWorkConfiguration.h"

#include "KeyFilters.h"
#include "TMemTableModel.h"
#include "ui_fmTestWorkConfiguration.h"

namespace {
QString Q(const std::string &s) { return QString::fromStdString(s); }
} // namespace

TConfigurationPage::TConfigurationPage(QWidget *parent)
    : TTestWorkPage(parent), ui(std::make_unique<Ui::TConfigurationPage>()) {
  ui->setupUi(this);
  // Order matters: ReadControls and ShowState pair slot i with LabelEditTexts[i]. Slots 0-5 are
  // the odd labels A to F and slots 6-11 the even ones.
  FLabelEdits = {ui->edtOddA,  ui->edtOddB,  ui->edtOddC,  ui->edtOddD,  ui->edtOddE,  ui->edtOddF,
                 ui->edtEvenA, ui->edtEvenB, ui->edtEvenC, ui->edtEvenD, ui->edtEvenE, ui->edtEvenF};
  for (QLineEdit *e : FLabelEdits) FilterLabel(e);
  FilterFileNameChars(ui->edtTestName);
  FilterFileNameChars(ui->edtTestID);
  FilterDigits(ui->edtQty);
  // The form-number list is filled once here. ShowState only chooses among its entries by text.
  for (const auto &code : kFormNumbers) ui->edtFormNo->addItem(Q(code));
  PreferMnemonic(ui->btnNext0, ui->cbNamesC); // Alt+N is Next
}

TConfigurationPage::~TConfigurationPage() = default;

void TConfigurationPage::Wire() {
  WireFrame(ui->btnAbout0, ui->btnExit0);
  OnClick(ui->btnBack0, [this] { Logic().ConfigurationBack(); });
  OnClick(ui->btnNext0, [this] { Logic().ConfigurationNext(); });
  OnClick(ui->btnRecogSettings, [this] { Logic().MenuRecognitionSettings(); });
  OnClick(ui->btnProfile, [this] { Logic().LoadProfile(); });
  OnClick(ui->btnDefault, [this] { Logic().DefaultLabels(); });
  OnClick(ui->btnNamesC, [this] { Logic().BrowseNames(); });
  connect(ui->edtFormNo, &QComboBox::currentTextChanged, this, [this](const QString &t) {
    if (!Showing()) Host().Run([this, t] { Logic().FormNumberChanged(t.toStdString()); });
  });
  connect(ui->cbDecimals, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!Showing()) Host().Run([this, i] { Logic().DecimalsChanged(i); });
  });
  connect(ui->cbNamesC, &QCheckBox::toggled, this, [this](bool on) {
    if (!Showing()) Host().Run([this, on] { Logic().UseNamesChanged(on); });
  });
  // The names grid is built in Wire rather than in the constructor because its table belongs to
  // the logic's session, which is reachable only after Attach has set the host.
  FNamesModel =
      new TMemTableModel(Logic().Session.kbmNames, {{"ID", "ID", 80, false}, {"Name", "Name", 200, false}}, this);
  ui->dbgNamesC->setModel(FNamesModel);
}

void TConfigurationPage::ShowState() {
  TTestWork &w = Logic();
  ui->btnProfile->setVisible(w.LoadProfileVisible);
  ShowEditText(ui->edtTestName, Q(w.TestNameText));
  ShowEditText(ui->edtTestID, Q(w.TestIDText));
  ShowEditText(ui->edtDate, Q(w.DateText));
  ui->edtFormNo->setCurrentText(Q(w.FormNumberText));
  ShowEditText(ui->edtFormQty, QString::number(w.Session.FormQuestionQty));
  ShowEditText(ui->edtFormDigits, QString::number(w.Session.IdDigits));
  ShowEditText(ui->edtQty, Q(w.RelevantQuestionsText));
  ui->cbDecimals->setCurrentIndex(w.DecimalsIndex);
  // On the Configuration page the sound box shows the teacher's pending choice, and on the other
  // pages it shows the session's setting. ReadControls writes it back only on this page.
  ui->cbSoundOn->setChecked(w.Page == wpConfiguration ? w.UseSoundsChecked : w.Session.SoundOn);
  for (int i = 0; i < 12; ++i) ShowEditText(FLabelEdits[i], Q(w.LabelEditTexts[i]));
  ShowEditText(ui->edtNamesC, Q(w.NameFileText));
  ui->cbPrintScan->setChecked(w.PrintOnScanChecked);
  // The printer list is rebuilt on every show. If PrintToText matches no listed printer, findText
  // gives -1 and the combo shows no selection.
  ui->cbxPrintScanTo->clear();
  for (const auto &p : w.PrinterNames) ui->cbxPrintScanTo->addItem(Q(p));
  ui->cbxPrintScanTo->setCurrentIndex(ui->cbxPrintScanTo->findText(Q(w.PrintToText)));
  ShowNamesControls();
  // Focus moves only when the logic raises FocusRequest to a value not yet carried out, so
  // repeated ShowState calls do not keep taking focus. A request made while another page is
  // current is marked done without moving focus.
  if (FFocusShown != w.FocusRequest) {
    FFocusShown = w.FocusRequest;
    if (w.Page == wpConfiguration) ui->edtTestName->setFocus();
  }
}

void TConfigurationPage::ShowNamesControls() {
  const bool on = Logic().UseNamesChecked;
  ui->cbNamesC->setChecked(on);
  // With names off, the file edit, its browse button and the grid are disabled and painted in the
  // button colour instead of the base colour.
  for (QWidget *c : std::initializer_list<QWidget *>{ui->edtNamesC, ui->btnNamesC, ui->dbgNamesC}) {
    c->setEnabled(on);
    c->setBackgroundRole(on ? QPalette::Base : QPalette::Button);
  }
}

void TConfigurationPage::ReadControls() {
  TTestWork &w = Logic();
  w.TestNameText = ui->edtTestName->text().toStdString();
  w.TestIDText = ui->edtTestID->text().toStdString();
  w.DateText = ui->edtDate->text().toStdString();
  // The date goes into the session at once, as well as into the page's text.
  w.Session.Date = w.DateText;
  w.FormNumberText = ui->edtFormNo->currentText().toStdString();
  w.RelevantQuestionsText = ui->edtQty->text().toStdString();
  w.DecimalsIndex = ui->cbDecimals->currentIndex();
  if (w.Page == wpConfiguration) w.UseSoundsChecked = ui->cbSoundOn->isChecked();
  for (int i = 0; i < 12; ++i) w.LabelEditTexts[i] = FLabelEdits[i]->text().toStdString();
  w.PrintOnScanChecked = ui->cbPrintScan->isChecked();
  w.PrintToText = ui->cbxPrintScanTo->currentText().toStdString();
}
