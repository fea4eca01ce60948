/*
 * Lays out one point edit per question and moves point values between those edits and the first
 * row of the session's master table. The edits exist only after QuestionsChanged has run.
 * ShowState fills them from the row's P1, P2 and following fields, and each keystroke writes its
 * field back through the host at once. The default-value edit is only read into the logic.
 */
#include "fmTestWorkPoints.h"

#include "KeyFilters.h"
#include "ui_fmTestWorkPoints.h"

TPointValuesPage::TPointValuesPage(QWidget *parent)
    : TTestWorkPage(parent), ui(std::make_unique<Ui::TPointValuesPage>()) {
  ui->setupUi(this);
  FilterPointValue(ui->edtDefPoint);
}

TPointValuesPage::~TPointValuesPage() = default;

void TPointValuesPage::Wire() {
  WireFrame(ui->btnAbout1, ui->btnExit1);
  OnClick(ui->btnBack1, [this] { Logic().PointValuesBack(); });
  OnClick(ui->btnNext1, [this] { Logic().PointValuesNext(); });
  OnClick(ui->btnSetAll, [this] { Logic().SetAllPoints(); });
  OnClick(ui->btnGroupSetup, [this] { Logic().SetQuestionGroups(); });
  OnClick(ui->btnPenalty, [this] { Logic().SetPenaltyValues(); });
}

void TPointValuesPage::QuestionsChanged() {
  // The edits of an earlier pass go with their container. They sit where
  // the question's place on the sheet puts them: ten to a column.
  FPointEdits.clear();
  // The scroll area takes ownership in setWidget and deletes the previous area along with its
  // edits. That is why only the pointers are cleared above.
  auto *area = new QWidget;
  const int n = Logic().Session.RelevantQuestions;
  for (int q = 1; q <= n; ++q) {
    // Ten questions per column. Question 23 gives column (23+9)/10 = 3 and row 22%10+1 = 3, so its
    // edit sits at x = 200, y = 60.
    const int c = (q + 9) / 10, r = (q - 1) % 10 + 1;
    auto *label = new QLabel(QString::number(q), area);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry((c - 1) * 80 + 8, (r - 1) * 25 + 14 - 4, 22, 20);
    QLineEdit *edit = MakePointEdit(area, q);
    edit->setGeometry((c - 1) * 80 + 40, (r - 1) * 25 + 10, 35, 21);
    FPointEdits.push_back(edit);
  }
  // The width covers every column plus a margin: 23 questions make 3 columns, 260 pixels. The
  // height is fixed at ten rows.
  area->resize((n + 9) / 10 * 80 + 20, 10 * 25 + 20);
  ui->sbPoints->setWidget(area);
}

QLineEdit *TPointValuesPage::MakePointEdit(QWidget *area, int q) {
  auto *edit = new QLineEdit(area);
  edit->setObjectName(QString("edtPoint%1").arg(q));
  FilterPointValue(edit);
  connect(edit, &QLineEdit::textEdited, this, [this, q](const QString &text) {
    // The edit being typed into shows what is typed, as typed.
    FTypingPoint = q;
    struct TDone {
      int &Typing;
      ~TDone() { Typing = 0; }
    } done{FTypingPoint};
    Host().Run([this, q, text] {
      TMemTable &m = Logic().Session.kbmMaster;
      // An empty master table has no row to hold the value, so the typed text is dropped.
      if (m.IsEmpty()) return;
      m.First();
      m.Edit();
      m.SetString("P" + std::to_string(q), text.toStdString());
      m.Post();
    });
  });
  return edit;
}

void TPointValuesPage::ShowState() {
  TMemTable &master = Logic().Session.kbmMaster;
  for (size_t q = 0; q < FPointEdits.size(); ++q)
    if (!master.IsEmpty() && int(q) + 1 != FTypingPoint)
      ShowEditText(FPointEdits[q], QString::fromStdString(master.AsString("P" + std::to_string(q + 1))));
}

void TPointValuesPage::ReadControls() { Logic().DefaultPointValueText = ui->edtDefPoint->text().toStdString(); }
