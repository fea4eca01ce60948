// The wizard's Point Values page: one numbered edit per question, built
// each time the Configuration page is left.
#include "fmTestWork.h"

#include "KeyFilters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

void TfrmTestWork::BuildPointValuesPage() {
  TPageFrame f = AddPage(1, "Point Values", "Enter the point values of each question.", "  &Back", "&Next  ");
  connect(f.Back, &QPushButton::clicked, this, [this] { Run([this] { FLogic->PointValuesBack(); }); });
  connect(f.Next, &QPushButton::clicked, this, [this] { Run([this] { FLogic->PointValuesNext(); }); });
  AddButton(f, "btnSetAll", "Set &All", [this] { FLogic->SetAllPoints(); });
  AddButton(f, "btnGroupSetup", "Set Question &Groups", [this] { FLogic->SetQuestionGroups(); });
  AddButton(f, "btnPenaltyClick", "Set Penalty &Values", [this] { FLogic->SetPenaltyValues(); });
  auto *row = new QHBoxLayout;
  row->addWidget(new QLabel("Default Point Value:"));
  edtDefPoint = new QLineEdit("1");
  edtDefPoint->setObjectName("edtDefPoint");
  edtDefPoint->setMaximumWidth(60);
  FilterPointValue(edtDefPoint);
  row->addWidget(edtDefPoint);
  row->addStretch(1);
  f.Body->addLayout(row);
  sbPoints = new QScrollArea;
  sbPoints->setObjectName("sbPoints");
  sbPoints->setWidgetResizable(false);
  f.Body->addWidget(sbPoints, 1);
}

void TfrmTestWork::RebuildPointEdits() {
  // The edits of an earlier pass go with their container.
  FPointEdits.clear();
  auto *area = new QWidget;
  int n = FLogic->Session.RelevantQuestions;
  for (int q = 1; q <= n; ++q) {
    int c = (q + 9) / 10, r = (q - 1) % 10 + 1;
    auto *label = new QLabel(QString::number(q), area);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry((c - 1) * 80 + 8, (r - 1) * 25 + 14 - 4, 22, 20);
    auto *edit = new QLineEdit(area);
    edit->setObjectName(QString("edtPoint%1").arg(q));
    edit->setGeometry((c - 1) * 80 + 40, (r - 1) * 25 + 10, 35, 21);
    FilterPointValue(edit);
    connect(edit, &QLineEdit::textEdited, this, [this, q](const QString &text) {
      // The edit being typed into shows what is typed, as typed.
      FTypingPoint = q;
      struct TDone {
        int &Typing;
        ~TDone() { Typing = 0; }
      } done{FTypingPoint};
      Run([this, q, text] {
        TMemTable &m = FLogic->Session.kbmMaster;
        if (m.IsEmpty()) return;
        m.First();
        m.Edit();
        m.SetString("P" + std::to_string(q), text.toStdString());
        m.Post();
      });
    });
    FPointEdits.push_back(edit);
  }
  int columns = (n + 9) / 10;
  area->resize(columns * 80 + 20, 10 * 25 + 20);
  sbPoints->setWidget(area);
}
