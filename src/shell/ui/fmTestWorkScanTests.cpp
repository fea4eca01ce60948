/*
 * Runs the Scan Tests page: a student grid over the session's data table, an error grid over its
 * error table, and links to the review window. Wire builds the student model with no columns;
 * QuestionsChanged supplies the ID column and one column per question. The grid's current row
 * moves the table's record, and ShowState moves the grid back to the table's record. A Showing()
 * check keeps the two from driving each other. The page subscribes to changes of the master table,
 * because every answer's colour depends on the key, and unsubscribes in its destructor.
 */
#include "fmTestWorkScanTests.h"

#include "BrandArt.h"
#include "KeyFilters.h"
#include "SessionColors.h"
#include "TMemTableModel.h"
#include "fmReview.h"
#include "fmTestWorkScan.h"
#include "uReviewList.h"
#include "ui_fmTestWorkScanTests.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {
// The question of a student grid column: "Q12" is 12, the ID column 0.
int QuestionOfField(const std::string &field) {
  // A bare "Q" with no digits counts as the ID column too.
  return field.size() > 1 && field[0] == 'Q' ? std::atoi(field.c_str() + 1) : kIdQuestion;
}
} // namespace

int TScanTestsPage::QuestionOf(const QModelIndex &index) const {
  const auto &columns = FDataModel->Columns();
  const size_t c = static_cast<size_t>(index.column());
  // A column the model does not list maps to the ID question.
  return c < columns.size() ? QuestionOfField(columns[c].Field) : kIdQuestion;
}

TScanTestsPage::TScanTestsPage(QWidget *parent) : TTestWorkPage(parent), ui(std::make_unique<Ui::TScanTestsPage>()) {
  ui->setupUi(this);
  // The heading reports double-clicks (the trace text in trace mode).
  ui->lblHeading3->installEventFilter(this);
}

TScanTestsPage::~TScanTestsPage() {
  // Only a non-negative observer id is unsubscribed.
  if (FMasterObserver >= 0) Logic().Session.kbmMaster.Unsubscribe(FMasterObserver);
}

void TScanTestsPage::Wire() {
  WireFrame(ui->btnAbout3, ui->btnExit3);
  ui->imgTests->setPixmap(ScanPlaceholder(Logic().MainEdition(), false, 360, 220));
  OnClick(ui->btnBack3, [this] { Logic().ScanTestsBack(); });
  OnClick(ui->btnNext3, [this] { Logic().ScanTestsNext(); });
  OnClick(ui->btnDeleteRecord, [this] { Logic().DeleteRecord(); });
  OnClick(ui->btnTestSets, [this] { Logic().TestSets(); });
  // A review can change marks without changing any grid record, so the review window is given a
  // callback that repaints the grid's backgrounds.
  OnClick(ui->btnReview, [this] { ShowReviewWindow(window(), Logic().Session, [this] { RecolourStudentGrid(); }); });
  connect(ui->btnGetStudent, &QPushButton::clicked, this, [this] { ShowAcquireMenu(Host(), window(), nullptr); });
  WireStudentGrid();
  WireErrorGrid();
}

bool TScanTestsPage::eventFilter(QObject *watched, QEvent *event) {
  // The base filter's result is returned, so the label still receives the double click.
  if (watched == ui->lblHeading3 && event->type() == QEvent::MouseButtonDblClick)
    Host().Run([this] { Logic().ScanTestsHeadingDoubleClicked(); });
  return TTestWorkPage::eventFilter(watched, event);
}

void TScanTestsPage::WireStudentGrid() {
  TestSession &s = Logic().Session;
  FDataModel = new TMemTableModel(s.kbmData, {}, this);
  FDataModel->DisplayText = [&s](int, const std::string &field, const std::string &v) {
    // An empty IDNo is shown as it is rather than parsed.
    return field == "IDNo" && !v.empty() ? s.IdText(std::stoll(v)) : v;
  };
  // Corrected answers have their own colour; a doubt not yet reviewed is
  // framed, over the colour the key gives.
  FDataModel->CellColor = [&s](int row, const std::string &field, const std::string &) -> std::optional<QColor> {
    if (field == "IDNo") return std::nullopt;
    return CellColour(StudentCellLook(s, row, QuestionOfField(field)).Back);
  };
  BindAnswerGrid(Host(), ui->dbgData, FDataModel);
  // Column 0, the ID, gets its own framing delegate. The answer columns keep the delegate
  // BindAnswerGrid set, and are framed only if that delegate is a TFramedDelegate.
  auto *idCells = new TFramedDelegate(ui->dbgData);
  ui->dbgData->setItemDelegateForColumn(0, idCells);
  const auto framed = [this, &s](const QModelIndex &index) {
    return StudentCellLook(s, index.row(), QuestionOf(index)).Doubtful;
  };
  idCells->Framed = framed;
  idCells->FrameColor = *CellColour(kColorDoubtFrame);
  if (auto *answers = dynamic_cast<TFramedDelegate *>(ui->dbgData->itemDelegate())) {
    answers->Framed = framed;
    answers->FrameColor = idCells->FrameColor;
  }
  // A double click opens the reading of that cell in the review window; the
  // answers are still typed in place (a key or F2).
  ui->dbgData->setEditTriggers(ui->dbgData->editTriggers() & ~QAbstractItemView::DoubleClicked);
  connect(ui->dbgData, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
    if (!index.isValid()) return;
    Host().Run([this, index] {
      ShowReviewOfCell(window(), Logic().Session, index.row(), QuestionOf(index), [this] { RecolourStudentGrid(); });
    });
  });
  // Every answer is coloured by the key: a changed key recolours every
  // cell, though no student record changed.
  FMasterObserver = s.kbmMaster.OnAfterChange([this] { RecolourStudentGrid(); });
  // Moving the grid's current row moves the data table's record, except while ShowState is writing
  // the grid or when the row lies past the table's end. A move to the record that is already
  // current is skipped.
  connect(ui->dbgData->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex &current) {
            if (Showing() || !current.isValid()) return;
            Host().Run([this, current] {
              TMemTable &d = Logic().Session.kbmData;
              if (current.row() < d.RecordCount() && current.row() != d.RecNo()) d.MoveTo(current.row());
            });
          });
}

void TScanTestsPage::WireErrorGrid() {
  TestSession &s = Logic().Session;
  FErrorModel = new TMemTableModel(s.kbmError,
                                   {{"QNo", "Q", 31, true}, {"Val", "V", 17, true}, {"RghtVal", "A", 17, true}}, this);
  FErrorModel->CellColor = [&s](int row, const std::string &field, const std::string &) -> std::optional<QColor> {
    if (field == "RghtVal") return std::nullopt;
    // Each error row carries its own colour code as text in dColor, read here as a number. The
    // answer column RghtVal stays uncoloured.
    return CellColour(std::stoll(s.kbmError.StringAt(row, "dColor")));
  };
  ui->dbgErrors->setModel(FErrorModel);
  // Widths are set on the view: 31 pixels for the question column and 22 for each value column.
  for (int c = 0; c < 3; ++c) ui->dbgErrors->setColumnWidth(c, c == 0 ? 31 : 22);
}

void TScanTestsPage::RecolourStudentGrid() {
  const int rows = FDataModel->rowCount(), columns = FDataModel->columnCount();
  // Only backgrounds are reported as changed, for every cell in one signal. A grid with no rows or
  // no columns has nothing to repaint.
  if (rows > 0 && columns > 0)
    emit FDataModel->dataChanged(FDataModel->index(0, 0), FDataModel->index(rows - 1, columns - 1),
                                 {Qt::BackgroundRole});
}

void TScanTestsPage::QuestionsChanged() {
  const int n = Logic().Session.RelevantQuestions;
  std::vector<TGridColumn> columns{{"IDNo", "IDNo", 70, false}};
  for (int q = 1; q <= n; ++q) columns.push_back({"Q" + std::to_string(q), QString::number(q), 30, false});
  FDataModel->SetColumns(columns);
  ui->dbgData->setColumnWidth(0, 70);
  // Column 0 is the 70-pixel ID, and questions follow in columns 1 to n, so question q is column
  // q.
  for (int c = 1; c <= n; ++c) ui->dbgData->setColumnWidth(c, 30);
}

void TScanTestsPage::ShowState() {
  TTestWork &w = Logic();
  const bool grids = w.StudentGridsVisible;
  ui->imgTests->setVisible(!grids);
  for (QWidget *c : std::initializer_list<QWidget *>{ui->dbgData, ui->dbgErrors, ui->lblErrors}) c->setVisible(grids);
  ui->lblScore->setVisible(w.Session.ScoreLabelVisible);
  ui->lblScore->setText(QString::fromStdString(w.Session.ScoreLabel));
  ui->lblStudent->setText(QString::fromStdString(w.StudentLabel));
  ui->btnReview->setEnabled(MarksToCheck(w.Session) > 0);
  ui->lblMarksToCheck->setText(QString::fromStdString(MarksToCheckText(w.Session)));
  TMemTable &d = w.Session.kbmData;
  // The grid follows the table's record only when the table is open and the record falls within
  // the grid's rows. The cursor's column is kept, or column 0 when there is no current cell.
  if (d.Active() && d.RecNo() >= 0 && d.RecNo() < FDataModel->rowCount()) {
    const QModelIndex cur = ui->dbgData->currentIndex();
    const QModelIndex record = FDataModel->index(d.RecNo(), cur.isValid() ? cur.column() : 0);
    ui->dbgData->setCurrentIndex(record);
    // A grid whose rows just changed lays itself out later, and scrolling now
    // would stop at its old last row: the record is brought into view then.
    QTimer::singleShot(0, ui->dbgData, [grid = ui->dbgData, record = QPersistentModelIndex(record)] {
      // The persistent index goes invalid if its row is removed before the timer fires, and then
      // no scroll is made.
      if (record.isValid()) grid->scrollTo(record);
    });
  }
}
