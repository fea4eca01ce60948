/*
 * Builds the scanning dialog around a TMultiPageScan that holds the scan's state and does its
 * work. Button and list handlers call into the logic through Run, which turns an exception into an
 * error box and then redraws every control from the logic in Refresh; the logic also calls Refresh
 * through Changed. Work it finishes elsewhere comes back through Post as a queued call on the
 * window's thread. Settings are read into the logic when the program shows the window, copied from
 * the controls before each scan and on destruction, and written out when WriteSettings is given.
 * Closing during a run cancels it and closes only once Refresh sees the run idle.
 */
#include "UMU_Scan.h"

#include "TCameraFeed.h"
#include "TMemTableModel.h"
#include "fmDirSelect.h"
#include "ui_UMU_Scan.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalBlocker>

// This form makes its own scan dialogs in the initialiser list and hands them to the logic it
// creates next.
TTwainForm::TTwainForm(IPrompts &prompts, QWidget *parent)
    : QDialog(parent), ui(new Ui::TTwainForm), FPrompts(prompts), FOwnDialogs(new TQtScanDialogs(this)),
      FLogic(new TMultiPageScan(prompts, *FOwnDialogs)) {
  Setup();
}

// Here the caller's dialogs are used and none are made.
TTwainForm::TTwainForm(IPrompts &prompts, IScanDialogs &dialogs, QWidget *parent)
    : QDialog(parent), ui(new Ui::TTwainForm), FPrompts(prompts), FLogic(new TMultiPageScan(prompts, dialogs)) {
  Setup();
}

TTwainForm::~TTwainForm() {
  // The camera stops and the finder finishes before anything else, and Changed is cleared so the
  // logic no longer calls Refresh on a window being taken down.
  FCamera->Stop();
  FLookWatcher->waitForFinished(); // the finder is done with the capture before it goes
  FLogic->Changed = nullptr;
  // Writing goes through Run, so a failure to save the settings shows an error box instead of
  // leaving the destructor as an exception.
  CollectSettings();
  if (WriteSettings) Run([this] { WriteSettings(FLogic->Settings); });
  // The list's model watches the logic's file table: it goes first.
  ui->dbgFiles->setModel(nullptr);
  delete FFilesModel;
  FLogic.reset(); // a run still going is stopped before the controls go
}

void TTwainForm::Setup() {
  ui->setupUi(this);
  FMenu = new QMenuBar(this);
  FMenu->setObjectName("mnuMain");
  QMenu *file = FMenu->addMenu("&File");
  QAction *exit = file->addAction("Exit");
  exit->setObjectName("mnuExit");
  layout()->setMenuBar(FMenu);
  connect(exit, &QAction::triggered, this, &QDialog::close);
  FStatusPanel = new QLabel(this);
  FStatusPanel->setObjectName("lblStatusPanel");
  ui->sbStatus->addWidget(FStatusPanel, 1);
  for (const std::string &entry : kScannerInterfaces) ui->cbxUISet->addItem(QString::fromStdString(entry));
  ui->lblUINote->setText(QString::fromStdString(kScannerInterfaceNote));

  // The list shows the logic's Files table directly, in one column headed "File Name".
  FFilesModel = new TMemTableModel(FLogic->Files, {{"FileName", "File Name", 190, false}}, this);
  ui->dbgFiles->setModel(FFilesModel);
  ui->dbgFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui->dbgFiles->setSelectionMode(QAbstractItemView::SingleSelection);
  ui->dbgFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui->dbgFiles->verticalHeader()->setVisible(false);
  ui->dbgFiles->horizontalHeader()->setStretchLastSection(true);
  ui->dbgFiles->setVisible(false); // only when the opener asks for it
  connect(ui->dbgFiles->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex &current) {
            // FShowing is set while Refresh moves the selection to the logic's record, so that
            // move is not sent back to the logic as a choice of the teacher's.
            if (FShowing || !current.isValid()) return;
            Run([this, current] {
              FLogic->Files.MoveTo(current.row());
              FLogic->RowChanged();
            });
          });
  connect(ui->dbgFiles, &QWidget::customContextMenuRequested, this, &TTwainForm::ShowFileListMenu);

  // Passed to the logic's scans so they can send work back to this window's thread.
  auto post = [this](std::function<void()> fn) { Post(std::move(fn)); };
  connect(ui->btnSelectSource, &QPushButton::clicked, this, [this] { Run([this] { FLogic->SelectSource(); }); });
  connect(ui->btnScan, &QPushButton::clicked, this, [this, post] {
    Run([this, post] {
      // The controls are copied into the settings just before each scan, so the scan uses what is
      // on screen.
      CollectSettings();
      FLogic->Scan(post);
    });
  });
  connect(ui->btnScanSingle, &QPushButton::clicked, this, [this, post] {
    Run([this, post] {
      CollectSettings();
      FLogic->ScanSingle(post);
    });
  });
  connect(ui->btnCancel, &QPushButton::clicked, this, [this] { FLogic->Cancel(); });
  connect(ui->btnSave, &QPushButton::clicked, this, [this] { Run([this] { FLogic->SaveDisplayed(); }); });
  connect(ui->btnOpen, &QPushButton::clicked, this, [this] { Run([this] { FLogic->Open(); }); });
  connect(ui->btnDelete, &QPushButton::clicked, this, [this] { Run([this] { FLogic->DeleteCurrent(); }); });
  // Zooming by hand ends the fitted view.
  auto zoom = [this](double factor) {
    ui->imgView->ZoomBy(factor);
    // The blocker keeps unchecking the button from calling SetStretch again; ZoomBy has already
    // left stretch.
    const QSignalBlocker quiet(ui->btnStretch);
    ui->btnStretch->setChecked(false);
  };
  // Each press scales by 10% of the current zoom, so in then out gives 0.99, not exactly the zoom
  // before.
  connect(ui->btnZoomIn, &QPushButton::clicked, this, [zoom] { zoom(1.1); });
  connect(ui->btnZoomOut, &QPushButton::clicked, this, [zoom] { zoom(0.9); });
  connect(ui->cbZooming, &QCheckBox::toggled, this, [this](bool panning) {
    ui->cbZooming->setText(panning ? "Panning" : "Zooming");
    ui->imgView->SetPanning(panning);
  });
  connect(ui->btnStretch, &QPushButton::toggled, this, [this](bool on) { ui->imgView->SetStretch(on); });
  connect(ui->btnDone, &QPushButton::clicked, this, &QDialog::close);
  SetupCamera();
  // Changed is set only once every control exists; one Refresh then brings them in line with the
  // logic.
  FLogic->Changed = [this] { Refresh(); };
  Refresh();
}

void TTwainForm::SetFileListVisible(bool visible) { ui->dbgFiles->setVisible(visible); }

// An error ends the handler in an error box; it never crosses the event loop.
void TTwainForm::Run(const std::function<void()> &handler) {
  try {
    handler();
  } catch (const std::exception &e) {
    // Only std::exception is caught; Refresh runs after the handler whether it raised or not.
    ShowError(FPrompts, e.what());
  }
  Refresh();
}

// Runs `fn` on the window's thread; dropped if the window is gone by then.
void TTwainForm::Post(std::function<void()> fn) {
  QMetaObject::invokeMethod(
      this, [this, fn = std::move(fn)] { Run(fn); }, Qt::QueuedConnection);
}

void TTwainForm::ShowSettings() {
  const TScanNumbers n = ScanNumbers(FLogic->Settings);
  ui->edtPages->setValue(n.Pages);
  ui->edtBright->setValue(n.Bright);
  ui->edtContrast->setValue(n.Contrast);
  ui->edtDPI->setValue(n.Dpi);
  ui->cbDeskew->setChecked(FLogic->Settings.Deskew);
  const int ui_set = FLogic->Settings.UISet;
  // A stored interface index outside the list falls back to entry 4.
  ui->cbxUISet->setCurrentIndex(ui_set >= 0 && ui_set < int(kScannerInterfaces.size()) ? ui_set : 4);
}

void TTwainForm::CollectSettings() {
  TScanSettings &s = FLogic->Settings;
  s.Pages = std::to_string(ui->edtPages->value());
  s.Bright = std::to_string(ui->edtBright->value());
  s.Contrast = std::to_string(ui->edtContrast->value());
  // Integer division rounds the DPI down to a whole hundred: 350 is stored as 300.
  s.DPI = std::to_string(ui->edtDPI->value() / 100 * 100);
  s.Deskew = ui->cbDeskew->isChecked();
  s.UISet = ui->cbxUISet->currentIndex();
}

void TTwainForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // A spontaneous show, one the window system makes, is skipped, so settings are read and camera
  // devices listed only when the program shows the window.
  if (event->spontaneous()) return;
  if (ReadSettings) FLogic->Settings = ReadSettings();
  ShowSettings();
  ListCameraDevices();
  // The folder question comes once the window is on the screen.
  QPointer<TTwainForm> self(this);
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (self) self->Run([self] { self->FLogic->Show(); });
      },
      Qt::QueuedConnection);
}

void TTwainForm::closeEvent(QCloseEvent *event) {
  // Ignoring the event keeps the window open; FCloseWhenDone makes Refresh close it once the logic
  // reports the run over.
  if (FLogic->Scanning) {
    // The page being read is finished and saved; then the window closes.
    FCloseWhenDone = true;
    FLogic->Cancel();
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TTwainForm::reject() {
  // Escape during a run waits for the page in the scanner like the close
  // box: a sheet already through the feeder is never dropped unsaved.
  if (FLogic->Scanning) {
    FCloseWhenDone = true;
    FLogic->Cancel();
    return;
  }
  QDialog::reject();
}

void TTwainForm::ShowFileListMenu(const QPoint &at) {
  QMenu menu(this);
  menu.setObjectName("pmFiles");
  QAction *del = menu.addAction("Delete Current Image", this, [this] { Run([this] { FLogic->DeleteCurrent(); }); });
  // Deleting is offered only when no run is going and the list has a file.
  del->setEnabled(!FLogic->Scanning && !FLogic->Files.IsEmpty());
  menu.exec(ui->dbgFiles->viewport()->mapToGlobal(at));
}

void TTwainForm::Refresh() {
  const TMultiPageScan &s = *FLogic;
  // FShowing covers the whole update so the list's selection handler ignores the changes made
  // here.
  FShowing = true;
  setWindowTitle(QString::fromStdString(s.Caption));
  const bool idle = !s.Scanning;
  // While the camera watches, the scanner waits: one source of pages at a time.
  const bool camera = FCamera && FCamera->Running();
  // The scanner buttons need no run and no camera running; the settings and view controls need
  // only that no run is going.
  const bool scannerFree = idle && !camera;
  for (QWidget *w : std::initializer_list<QWidget *>{ui->btnSelectSource, ui->btnScan}) w->setEnabled(scannerFree);
  for (QWidget *w : std::initializer_list<QWidget *>{ui->edtPages, ui->edtBright, ui->edtContrast, ui->edtDPI,
                                                     ui->cbDeskew, ui->cbxUISet, ui->btnDone, ui->btnZoomIn,
                                                     ui->btnZoomOut, ui->cbZooming, ui->btnStretch})
    w->setEnabled(idle);
  const std::string source = s.ChosenSourceName();
  ui->lblSource->setText("Scanner: " +
                         (source.empty() ? QString("the first one found") : QString::fromStdString(source)));
  ui->btnScanSingle->setEnabled(scannerFree && s.SingleEnabled);
  ui->btnOpen->setEnabled(scannerFree && s.OpenEnabled);
  RefreshCamera(idle, camera);
  ui->btnSave->setEnabled(s.SaveEnabled());
  ui->btnCancel->setEnabled(s.Scanning);
  ui->btnDelete->setEnabled(idle && !s.Files.IsEmpty());
  FMenu->setEnabled(idle);
  ui->lblStatus->setText(QString::fromStdString(s.StatusLabel));
  FStatusPanel->setText(QString::fromStdString(s.StatusPanel));
  ui->pbProgress->setValue(s.ProgressValue);
  // The page is converted and handed to the view only when the logic's displayed version changes,
  // not on every refresh.
  if (s.DisplayedVersion != FShownVersion) {
    ui->imgView->SetPage(s.Displayed.empty() ? nullptr : &s.Displayed.front());
    FShownVersion = s.DisplayedVersion;
  }
  // The list's selection follows the logic's current record, and is set only when it differs, so
  // no needless selection change is made.
  if (!s.Files.IsEmpty() && s.Files.RecNo() >= 0 && ui->dbgFiles->currentIndex().row() != s.Files.RecNo())
    ui->dbgFiles->setCurrentIndex(FFilesModel->index(s.Files.RecNo(), 0));
  setCursor(s.Busy ? Qt::WaitCursor : Qt::ArrowCursor);
  FShowing = false;
  if (FCloseWhenDone && idle) {
    FCloseWhenDone = false;
    // Closing is queued, so it happens after the current handler and this Refresh have returned.
    QMetaObject::invokeMethod(this, &QDialog::close, Qt::QueuedConnection);
  }
}

std::vector<std::string> TQtScanWindow::ScanAndList() {
  TDirSelectPrompts prompts(FPrompts, FParent); // the folder question in the program's chooser
  TTwainForm form(prompts, FParent);
  form.ReadSettings = FRead;
  form.WriteSettings = FWrite;
  form.SetFileListVisible(true);
  // exec blocks until the window closes; the files listed at that point are returned.
  form.exec();
  return form.ListedFiles();
}
