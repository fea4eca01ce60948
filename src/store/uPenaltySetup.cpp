/*
 * Places the penalty editors on a grid and writes penalty texts into the one master record's S
 * columns. Each change goes through EditMaster and is posted at once.
 */
#include "uPenaltySetup.h"

#include "TMemTable.h"
#include "TextNumbers.h"

namespace {
std::string Penalty(int q) { return "S" + std::to_string(q); }

// Puts the one master record into edit (appending it when there is none).
void EditMaster(TMemTable &master) {
  // A record already in edit or insert is written to as it stands, so its unposted changes are
  // kept.
  if (master.State() == TTableState::Edit || master.State() == TTableState::Insert) return;
  if (master.IsEmpty()) {
    master.Append();
    master.SetInteger("RecNo", 1);
  } else {
    master.First();
    master.Edit();
  }
}
} // namespace

TPenaltyCell PenaltyCell(int q) {
  TPenaltyCell cell;
  // For question 13: column 22/10 = 2, row 12%10+1 = 3, label at 88,64 and edit at 120,60.
  cell.Column = (q + 9) / 10;
  cell.Row = (q - 1) % 10 + 1;
  cell.LabelLeft = (cell.Column - 1) * 80 + 8;
  cell.LabelTop = (cell.Row - 1) * 25 + 14;
  cell.EditLeft = (cell.Column - 1) * 80 + 40;
  cell.EditTop = (cell.Row - 1) * 25 + 10;
  return cell;
}

void PreparePenalties(TMemTable &master, int n) {
  EditMaster(master);
  for (int q = 1; q <= n; ++q)
    if (master.IsNull(Penalty(q))) master.SetString(Penalty(q), "0");
  master.Post();
}

void SetAllPenalties(TMemTable &master, int n, const std::string &text) {
  // Text that is not a number becomes 0, and every question gets the same normalised text.
  const std::string value = FloatToText(TextToFloat(text, 0));
  EditMaster(master);
  for (int q = 1; q <= n; ++q) master.SetString(Penalty(q), value);
  master.Post();
}

void SetPenalty(TMemTable &master, int q, const std::string &text) {
  EditMaster(master);
  master.SetString(Penalty(q), text);
  master.Post();
}
