// The wizard's frame: pages, their button rows, handler plumbing and the
// copy of controls to and from the logic.
#include "fmTestWork.h"

#include "BrandArt.h"
#include "Guarded.h"
#include "KeyFilters.h"
#include "TMemTableModel.h"
#include "TraceLog.h"
#include "fmAbout.h"
#include "uEdition.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TfrmTestWork::TfrmTestWork(IPrompts &prompts, ISound &sound, const std::string &firstArgument, QWidget *parent,
                           std::optional<TWizardServices> services)
    : QDialog(parent), FPrompts(prompts) {
  setObjectName("TfrmTestWork");
  FMainEdition = IsMainEdition();
  FLogic = std::make_unique<TTestWork>(prompts, sound, services ? *services : RealWizardServices(this, prompts),
                                       firstArgument, FMainEdition);
  ExecDialog = [](QDialog &d) { return d.exec(); };
  setWindowTitle(QString::fromStdString(EditionTexts(FMainEdition).WizardCaption));
  resize(980, 660);
  setMinimumSize(900, 600);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  FTabs = new QTabWidget(this);
  FTabs->setObjectName("pgcWizard");
  // The tab headers show where the teacher is; only the buttons change pages.
  FTabs->tabBar()->setAttribute(Qt::WA_TransparentForMouseEvents);
  FTabs->tabBar()->setFocusPolicy(Qt::NoFocus);
  BlockPageKeys(FTabs);
  // Whatever else asks the tabs for another page is turned back: leaving a
  // page runs its checks and questions, which only its buttons do.
  connect(FTabs, &QTabWidget::currentChanged, this, [this](int index) {
    if (!FShowing && index != FLogic->Page) FTabs->setCurrentIndex(FLogic->Page);
  });
  layout->addWidget(FTabs);
  BuildConfigurationPage();
  BuildPointValuesPage();
  BuildScanMasterPage();
  BuildScanTestsPage();
  BuildOutputPage();
  BuildFinishedPage();
  BuildGrids();
}

TfrmTestWork::~TfrmTestWork() {
  for (auto [table, id] : FTableObservers) table->Unsubscribe(id);
  // The grid models watch the session's tables: they go before the session.
  for (TMemTableModel *m : {FMasterModel, FDataModel, FErrorModel, FNamesModelC, FNamesModel}) delete m;
}

TfrmTestWork::TPageFrame TfrmTestWork::AddPage(int index, const QString &caption, const QString &heading,
                                               const QString &backText, const QString &nextText) {
  TPageFrame f;
  f.Page = new QWidget;
  f.Page->setObjectName(QString("tsPage%1").arg(index));
  auto *outer = new QVBoxLayout(f.Page);
  auto *top = new QHBoxLayout;
  f.Heading = new QLabel(heading);
  f.Heading->setObjectName(QString("lblHeading%1").arg(index));
  f.Heading->setStyleSheet("font-size: 12pt; font-weight: bold;");
  top->addWidget(f.Heading, 1);
  auto *about = new QToolButton;
  about->setObjectName(QString("btnAbout%1").arg(index));
  about->setToolTip("About");
  about->setIcon(QIcon(AboutGlyph(FMainEdition)));
  about->setAutoRaise(true);
  connect(about, &QToolButton::clicked, this, [this] { Guarded(FPrompts, [this] { AboutClicked(); }); });
  top->addWidget(about);
  outer->addLayout(top);
  auto *middle = new QHBoxLayout;
  f.Body = new QVBoxLayout;
  middle->addLayout(f.Body, 1);
  f.Extra = new QVBoxLayout;
  f.Extra->addStretch(1);
  middle->addLayout(f.Extra);
  outer->addLayout(middle, 1);
  auto *buttons = new QHBoxLayout;
  f.Exit = new QPushButton("E&xit");
  f.Exit->setObjectName(QString("btnExit%1").arg(index));
  connect(f.Exit, &QPushButton::clicked, this, [this] { Run([this] { FLogic->Exit(); }); });
  buttons->addWidget(f.Exit);
  buttons->addStretch(1);
  f.Back = new QPushButton(backText);
  f.Back->setObjectName(QString("btnBack%1").arg(index));
  f.Next = new QPushButton(nextText);
  f.Next->setObjectName(QString("btnNext%1").arg(index));
  f.Next->setDefault(false);
  f.Next->setAutoDefault(false);
  f.Back->setAutoDefault(false);
  f.Exit->setAutoDefault(false);
  buttons->addWidget(f.Back);
  buttons->addWidget(f.Next);
  outer->addLayout(buttons);
  FTabs->addTab(f.Page, caption);
  FPages[index] = f;
  return f;
}

QPushButton *TfrmTestWork::AddButton(TPageFrame &frame, const QString &name, const QString &text,
                                     const std::function<void()> &handler) {
  auto *b = new QPushButton(text);
  b->setObjectName(name);
  b->setAutoDefault(false);
  b->setMinimumWidth(150);
  frame.Extra->insertWidget(frame.Extra->count() - 1, b);
  connect(b, &QPushButton::clicked, this, [this, handler] { Run(handler); });
  return b;
}

void TfrmTestWork::Run(const std::function<void()> &handler) {
  Guarded(FPrompts, [&] {
    ReadControls();
    handler();
  });
  Guarded(FPrompts, [&] { ShowState(); });
  if (FLogic->Closed)
    Finish();
  else if (FLogic->ExitApplication)
    QDialog::reject();
}

void TfrmTestWork::Finish() {
  if (isVisible())
    QDialog::accept();
  else
    setResult(QDialog::Accepted);
}

void TfrmTestWork::Click(const QString &buttonName) {
  auto *b = findChild<QAbstractButton *>(buttonName);
  if (!b) throw std::logic_error("no button " + buttonName.toStdString());
  b->click();
}

QWidget *TfrmTestWork::Control(const QString &objectName) const { return findChild<QWidget *>(objectName); }

void TfrmTestWork::showEvent(QShowEvent *event) {
  if (!FLogic->Closed && !FLogic->ExitApplication && FTabs->currentIndex() == 0 && FBuiltPoints < 0) {
    FBuiltPoints = 0;
    Guarded(FPrompts, [this] { FLogic->Show(); });
    ShowState();
  }
  QDialog::showEvent(event);
}

void TfrmTestWork::closeEvent(QCloseEvent *event) {
  // The settings written are what the controls show now, also a box ticked
  // just before the close box.
  if (!FLogic->Closed && !FLogic->ExitApplication)
    Guarded(FPrompts, [this] {
      ReadControls();
      FLogic->CloseNormally();
    });
  event->accept();
  QDialog::done(QDialog::Rejected);
}

void TfrmTestWork::reject() {
  // Escape does not close the wizard: it holds the whole test, and the key
  // also ends a grid edit or a menu, where a slip would lose every scanned
  // sheet without a question. The buttons and the close box close it.
}

void TfrmTestWork::AboutClicked() {
  TfrmAbout about(this);
  ExecDialog(about);
}

void TfrmTestWork::ShowState() {
  FShowing = true;
  FTabs->setCurrentIndex(FLogic->Page);
  // The buttons of the other pages are out of reach, also for shortcuts.
  for (int i = 0; i < FTabs->count(); ++i) FTabs->widget(i)->setEnabled(i == FLogic->Page);
  ShowConfiguration();
  if (FBuiltPoints != FLogic->PointEditsBuilt) {
    FBuiltPoints = FLogic->PointEditsBuilt;
    RebuildPointEdits();
    RebuildGridColumns();
  }
  for (size_t q = 0; q < FPointEdits.size(); ++q)
    if (!FLogic->Session.kbmMaster.IsEmpty() && int(q) + 1 != FTypingPoint)
      ShowEditText(FPointEdits[q],
                   QString::fromStdString(FLogic->Session.kbmMaster.AsString("P" + std::to_string(q + 1))));
  ShowScanPages();
  ShowOutput();
  ShowNamesControls();
  if (FFocusShown != FLogic->FocusRequest) {
    FFocusShown = FLogic->FocusRequest;
    if (FLogic->Page == wpConfiguration) edtTestName->setFocus();
  }
  FShowing = false;
}
