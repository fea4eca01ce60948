// The wizard's Scan Master and Scan Tests pages: grids over the session
// tables, the error list, the labels and the acquisition menu.
#include "fmTestWork.h"

#include "BrandArt.h"
#include "Guarded.h"
#include "KeyFilters.h"
#include "SessionColors.h"
#include "TMemTableModel.h"
#include "TraceLog.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedLayout>
#include <QTableView>
#include <QTimer>

namespace {
std::optional<QColor> ToQColor(TColor c) {
  if (c == kColorWindow) return std::nullopt;
  return QColor((c >> 16) & 255, (c >> 8) & 255, c & 255);
}

QTableView *MakeGrid(const QString &name) {
  auto *g = new QTableView;
  g->setObjectName(name);
  g->verticalHeader()->setDefaultSectionSize(20);
  g->verticalHeader()->setVisible(false);
  g->setSelectionBehavior(QAbstractItemView::SelectItems);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  return g;
}

// A heading that tells when it is double-clicked.
class THeading : public QLabel {
public:
  using QLabel::QLabel;
  std::function<void()> DoubleClicked;

protected:
  void mouseDoubleClickEvent(QMouseEvent *) override {
    if (DoubleClicked) DoubleClicked();
  }
};
} // namespace

void TfrmTestWork::BuildScanMasterPage() {
  TPageFrame f = AddPage(2, "Scan Master", "Please scan the master test form now.", "  &Back", "&Next  ");
  connect(f.Back, &QPushButton::clicked, this, [this] { Run([this] { FLogic->ScanMasterBack(); }); });
  connect(f.Next, &QPushButton::clicked, this, [this] { Run([this] { FLogic->ScanMasterNext(); }); });
  AddButton(f, "btnClearValues", "Clear Values", [this] { FLogic->ClearValues(); });
  auto *get = AddButton(f, "btnGetMaster", "Get Master Data", [] {});
  disconnect(get, &QPushButton::clicked, this, nullptr);
  connect(get, &QPushButton::clicked, this, [this] { ShowAcquireMenu(); });
  imgMaster = new QLabel;
  imgMaster->setObjectName("imgMaster");
  imgMaster->setAlignment(Qt::AlignCenter);
  imgMaster->setPixmap(ScanPlaceholder(FMainEdition, true, 360, 220));
  dbgMaster = MakeGrid("dbgMaster");
  f.Body->addWidget(imgMaster, 1);
  f.Body->addWidget(dbgMaster, 1);
}

void TfrmTestWork::BuildScanTestsPage() {
  TPageFrame f = AddPage(3, "Scan Tests", "", "  &Back", "&Next  ");
  // The heading reports double-clicks (the trace text in trace mode).
  auto *heading = new THeading("Drop Test Forms Through Scanner Now");
  heading->setObjectName(f.Heading->objectName());
  heading->setStyleSheet(f.Heading->styleSheet());
  heading->DoubleClicked = [this] { Run([this] { FLogic->ScanTestsHeadingDoubleClicked(); }); };
  f.Heading->parentWidget()->layout()->replaceWidget(f.Heading, heading);
  delete f.Heading;
  FPages[3].Heading = heading;
  connect(f.Back, &QPushButton::clicked, this, [this] { Run([this] { FLogic->ScanTestsBack(); }); });
  connect(f.Next, &QPushButton::clicked, this, [this] { Run([this] { FLogic->ScanTestsNext(); }); });
  AddButton(f, "btnDeleteRecord", "Delete Record", [this] { FLogic->DeleteRecord(); });
  auto *get = AddButton(f, "btnGetStudent", "Get Student Data", [] {});
  disconnect(get, &QPushButton::clicked, this, nullptr);
  connect(get, &QPushButton::clicked, this, [this] { ShowAcquireMenu(); });
  AddButton(f, "btnTestSets", "Test Sets", [this] { FLogic->TestSets(); });
  auto *labels = new QHBoxLayout;
  lblStudent = new QLabel(" ");
  lblStudent->setObjectName("lblStudent");
  lblStudent->setStyleSheet("font-weight: bold;");
  lblScore = new QLabel;
  lblScore->setObjectName("lblScore");
  lblScore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  labels->addWidget(lblStudent, 1);
  labels->addWidget(lblScore, 1);
  f.Body->addLayout(labels);
  imgTests = new QLabel;
  imgTests->setObjectName("imgTests");
  imgTests->setAlignment(Qt::AlignCenter);
  imgTests->setPixmap(ScanPlaceholder(FMainEdition, false, 360, 220));
  f.Body->addWidget(imgTests, 1);
  auto *grids = new QHBoxLayout;
  auto *errors = new QVBoxLayout;
  lblErrors = new QLabel("Errors");
  lblErrors->setObjectName("lblErrors");
  dbgErrors = MakeGrid("dbgErrors");
  dbgErrors->setFixedWidth(90);
  errors->addWidget(lblErrors);
  errors->addWidget(dbgErrors, 1);
  grids->addLayout(errors);
  dbgData = MakeGrid("dbgData");
  grids->addWidget(dbgData, 1);
  f.Body->addLayout(grids, 1);
}

void TfrmTestWork::BuildGrids() {
  TestSession &s = FLogic->Session;
  auto allowed = [this] {
    return QString::fromStdString(FLogic->Session.OddLbls + FLogic->Session.EvenLbls).toUpper();
  };
  FMasterModel = new TMemTableModel(s.kbmMaster, {}, this);
  FMasterModel->CellColor = [](int, const std::string &, const std::string &v) { return ToQColor(MasterCellColor(v)); };
  dbgMaster->setModel(FMasterModel);
  dbgMaster->setItemDelegate(new TAnswerDelegate(allowed, dbgMaster));
  FDataModel = new TMemTableModel(s.kbmData, {}, this);
  FDataModel->DisplayText = [this](int, const std::string &field, const std::string &v) {
    return field == "IDNo" && !v.empty() ? FLogic->Session.IdText(std::stoll(v)) : v;
  };
  FDataModel->CellColor = [this](int row, const std::string &field, const std::string &v) -> std::optional<QColor> {
    if (field == "IDNo") return std::nullopt;
    TMemTable &m = FLogic->Session.kbmMaster;
    std::string right = m.IsEmpty() ? "" : m.AsString(field);
    (void)row;
    return ToQColor(StudentCellColor(v, right));
  };
  for (TMemTableModel *m : {FMasterModel, FDataModel}) {
    m->RunEdit = [this](const std::function<void()> &edit) {
      Guarded(FPrompts, [&] {
        ReadControls();
        edit();
      });
    };
    m->EditDone = [this] { Guarded(FPrompts, [this] { ShowState(); }); };
  }
  // A long run processes window messages between sheets: the grids, labels
  // and headings show each sheet as it is scored.
  for (TMemTable *t : {&s.kbmData, &s.kbmMaster})
    FTableObservers.push_back({t, t->OnAfterChange([this] { QueueScanRefresh(); })});
  // The student grid colours every answer by the key: a changed key recolours
  // every cell, though no student record changed.
  FTableObservers.push_back({&s.kbmMaster, s.kbmMaster.OnAfterChange([this] { RecolourStudentGrid(); })});
  dbgData->setModel(FDataModel);
  dbgData->setItemDelegate(new TAnswerDelegate(allowed, dbgData));
  dbgData->setItemDelegateForColumn(0, new QStyledItemDelegate(dbgData));
  connect(dbgData->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
    if (FShowing || !current.isValid()) return;
    Run([this, current] {
      TMemTable &d = FLogic->Session.kbmData;
      if (current.row() < d.RecordCount() && current.row() != d.RecNo()) d.MoveTo(current.row());
    });
  });
  FErrorModel = new TMemTableModel(s.kbmError,
                                   {{"QNo", "Q", 31, true}, {"Val", "V", 17, true}, {"RghtVal", "A", 17, true}}, this);
  FErrorModel->CellColor = [this](int row, const std::string &field, const std::string &) -> std::optional<QColor> {
    if (field == "RghtVal") return std::nullopt;
    return ToQColor(std::stoll(FLogic->Session.kbmError.StringAt(row, "dColor")));
  };
  dbgErrors->setModel(FErrorModel);
  for (int c = 0; c < 3; ++c) dbgErrors->setColumnWidth(c, c == 0 ? 31 : 22);
  std::vector<TGridColumn> names = {{"ID", "ID", 80, false}, {"Name", "Name", 200, false}};
  FNamesModelC = new TMemTableModel(s.kbmNames, names, this);
  dbgNamesC->setModel(FNamesModelC);
}

void TfrmTestWork::RecolourStudentGrid() {
  const int rows = FDataModel->rowCount(), columns = FDataModel->columnCount();
  if (rows > 0 && columns > 0)
    emit FDataModel->dataChanged(FDataModel->index(0, 0), FDataModel->index(rows - 1, columns - 1),
                                 {Qt::BackgroundRole});
}

void TfrmTestWork::RebuildGridColumns() {
  int n = FLogic->Session.RelevantQuestions;
  std::vector<TGridColumn> master, data{{"IDNo", "IDNo", 70, false}};
  for (int q = 1; q <= n; ++q) {
    master.push_back({"Q" + std::to_string(q), QString::number(q), 30, false});
    data.push_back({"Q" + std::to_string(q), QString::number(q), 30, false});
  }
  FMasterModel->SetColumns(master);
  FDataModel->SetColumns(data);
  for (int c = 0; c < n; ++c) dbgMaster->setColumnWidth(c, 30);
  dbgData->setColumnWidth(0, 70);
  for (int c = 1; c <= n; ++c) dbgData->setColumnWidth(c, 30);
}

void TfrmTestWork::ShowScanPages() {
  TTestWork &w = *FLogic;
  FPages[2].Heading->setText(QString::fromStdString(w.MasterHeading));
  FPages[2].Next->setEnabled(w.MasterNextEnabled);
  imgMaster->setVisible(!w.MasterGridVisible);
  dbgMaster->setVisible(w.MasterGridVisible);
  bool grids = w.StudentGridsVisible;
  imgTests->setVisible(!grids);
  for (QWidget *c : std::initializer_list<QWidget *>{dbgData, dbgErrors, lblErrors}) c->setVisible(grids);
  lblScore->setVisible(w.Session.ScoreLabelVisible);
  lblScore->setText(QString::fromStdString(w.Session.ScoreLabel));
  lblStudent->setText(QString::fromStdString(w.StudentLabel));
  TMemTable &d = w.Session.kbmData;
  if (d.Active() && d.RecNo() >= 0 && d.RecNo() < FDataModel->rowCount()) {
    QModelIndex cur = dbgData->currentIndex();
    const QModelIndex record = FDataModel->index(d.RecNo(), cur.isValid() ? cur.column() : 0);
    dbgData->setCurrentIndex(record);
    // A grid whose rows just changed lays itself out later, and scrolling now
    // would stop at its old last row: the record is brought into view then.
    QTimer::singleShot(0, dbgData, [grid = dbgData, record = QPersistentModelIndex(record)] {
      if (record.isValid()) grid->scrollTo(record);
    });
  }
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
        Guarded(FPrompts, [this] { ShowScanPages(); });
        FShowing = false;
      },
      Qt::QueuedConnection);
}

void TfrmTestWork::ShowAcquireMenu() {
  QMenu menu(this);
  menu.setObjectName("pmAcquire");
  menu.addAction("Scan/Score", this, [this] { Run([this] { FLogic->MenuScanScore(); }); });
  menu.addAction("Score File", this, [this] { Run([this] { FLogic->MenuScoreFile(); }); });
  menu.addAction("Score Directory", this, [this] { Run([this] { FLogic->MenuScoreDirectory(); }); });
  menu.addAction("Recognition Settings", this, [this] { Run([this] { FLogic->MenuRecognitionSettings(); }); });
  menu.addAction("Edit Master Answers", this, [this] {
    Run([this] { FLogic->MenuEditMasterAnswers(); });
    if (FLogic->Page == wpScanMaster && dbgMaster->isVisible()) dbgMaster->edit(FMasterModel->index(0, 0));
  });
  menu.exec(QCursor::pos());
}
