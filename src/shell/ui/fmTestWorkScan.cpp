/*
 * Helpers shared by the two scan pages: a pop-up acquisition menu, the mapping from session
 * colours to cell colours, and binding a grid's cell edits to the host.
 */
#include "fmTestWorkScan.h"

#include "KeyFilters.h"
#include "TMemTableModel.h"

#include <QCursor>
#include <QMenu>
#include <QTableView>

void ShowAcquireMenu(IWizardHost &host, QWidget *parent, const std::function<void()> &editMaster) {
  TTestWork &w = host.Logic();
  QMenu menu(parent);
  menu.setObjectName("pmAcquire");
  // The menu runs modally inside this function, which is why the actions may capture host and w by
  // reference.
  menu.addAction("Scan/Score", parent, [&] { host.Run([&] { w.MenuScanScore(); }); });
  menu.addAction("Score File", parent, [&] { host.Run([&] { w.MenuScoreFile(); }); });
  menu.addAction("Score Directory", parent, [&] { host.Run([&] { w.MenuScoreDirectory(); }); });
  menu.addAction("Recognition Settings", parent, [&] { host.Run([&] { w.MenuRecognitionSettings(); }); });
  menu.addAction("Edit Master Answers", parent, [&] {
    host.Run([&] { w.MenuEditMasterAnswers(); });
    if (editMaster) editMaster();
  });
  menu.exec(QCursor::pos());
}

std::optional<QColor> CellColour(TColor c) {
  if (c == kColorWindow) return std::nullopt;
  // Red is read from bits 16-23 and blue from the low byte. For example, 0x102030 gives red 16,
  // green 32, blue 48.
  return QColor((c >> 16) & 255, (c >> 8) & 255, c & 255);
}

void BindAnswerGrid(IWizardHost &host, QTableView *grid, TMemTableModel *model) {
  model->RunEdit = [&host](const std::function<void()> &edit) { host.RunEdit(edit); };
  model->EditDone = [&host] { host.EditDone(); };
  grid->setModel(model);
  TestSession &s = host.Logic().Session;
  // The delegate asks for the labels each time it is used, so later changes to the session's
  // labels take effect.
  grid->setItemDelegate(
      new TAnswerDelegate([&s] { return QString::fromStdString(s.OddLbls + s.EvenLbls).toUpper(); }, grid));
}
