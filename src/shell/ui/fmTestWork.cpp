// The wizard's frame: its pages, handler plumbing and the copy of controls
// to and from the logic.
#include "fmTestWork.h"

#include "Guarded.h"
#include "KeyFilters.h"
#include "fmAbout.h"
#include "uEdition.h"
#include "ui_fmTestWork.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTabBar>

TfrmTestWork::TfrmTestWork(IPrompts &prompts, ISound &sound, const std::string &firstArgument, QWidget *parent,
                           std::optional<TWizardServices> services)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmTestWork>()), FPrompts(prompts) {
  ui->setupUi(this);
  const bool mainEdition = IsMainEdition();
  FLogic = std::make_unique<TTestWork>(prompts, sound, services ? *services : RealWizardServices(this, prompts),
                                       firstArgument, mainEdition);
  ExecDialog = [](QDialog &d) { return d.exec(); };
  setWindowTitle(QString::fromStdString(EditionTexts(mainEdition).WizardCaption));
  QTabWidget *tabs = ui->pgcWizard;
  // The tab headers show where the teacher is; only the buttons change pages.
  tabs->tabBar()->setAttribute(Qt::WA_TransparentForMouseEvents);
  tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
  BlockPageKeys(tabs);
  // Whatever else asks the tabs for another page is turned back: leaving a
  // page runs its checks and questions, which only its buttons do.
  connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
    if (!FShowing && index != FLogic->Page) ui->pgcWizard->setCurrentIndex(FLogic->Page);
  });
  FPages = {ui->tsPage0, ui->tsPage1, ui->tsPage2, ui->tsPage3, ui->tsPage4, ui->tsPage5};
  for (TTestWorkPage *page : FPages) page->Attach(*this);
  // Enter in an edit never presses a button: every page button is pressed
  // on purpose, also the ones a page's form gains later.
  for (QPushButton *b : findChildren<QPushButton *>()) b->setAutoDefault(false);
  // A long run processes window messages between sheets: the grids, labels
  // and headings show each sheet as it is scored.
  TestSession &s = FLogic->Session;
  for (TMemTable *t : {&s.kbmData, &s.kbmMaster})
    FTableObservers.push_back({t, t->OnAfterChange([this] { QueueScanRefresh(); })});
}

TfrmTestWork::~TfrmTestWork() {
  for (auto [table, id] : FTableObservers) table->Unsubscribe(id);
  // The pages' grids watch the session's tables: they go before the session,
  // and the tabs losing their pages is no page change to turn back.
  disconnect(ui->pgcWizard, nullptr, this, nullptr);
  for (TTestWorkPage *page : FPages) delete page;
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

void TfrmTestWork::RunEdit(const std::function<void()> &edit) {
  Guarded(FPrompts, [&] {
    ReadControls();
    edit();
  });
}

void TfrmTestWork::EditDone() {
  Guarded(FPrompts, [this] { ShowState(); });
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
  if (!FLogic->Closed && !FLogic->ExitApplication && ui->pgcWizard->currentIndex() == 0 && FBuiltPoints < 0) {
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

void TfrmTestWork::About() {
  Guarded(FPrompts, [this] {
    TfrmAbout about(this);
    ExecDialog(about);
  });
}

void TfrmTestWork::ReadControls() {
  for (TTestWorkPage *page : FPages) page->ReadControls();
}

void TfrmTestWork::ShowState() {
  FShowing = true;
  QTabWidget *tabs = ui->pgcWizard;
  tabs->setCurrentIndex(FLogic->Page);
  // The buttons of the other pages are out of reach, also for shortcuts.
  for (int i = 0; i < tabs->count(); ++i) tabs->widget(i)->setEnabled(i == FLogic->Page);
  if (FBuiltPoints != FLogic->PointEditsBuilt) {
    FBuiltPoints = FLogic->PointEditsBuilt;
    for (TTestWorkPage *page : FPages) page->QuestionsChanged();
  }
  for (TTestWorkPage *page : FPages) page->ShowState();
  FShowing = false;
}

void TfrmTestWork::QueueScanRefresh() {
  if (FRefreshQueued) return;
  FRefreshQueued = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        FRefreshQueued = false;
        if (FShowing) return;
        FShowing = true;
        Guarded(FPrompts, [this] {
          FPages[wpScanMaster]->ShowState();
          FPages[wpScanTests]->ShowState();
        });
        FShowing = false;
      },
      Qt::QueuedConnection);
}
