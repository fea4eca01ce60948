#pragma once
// The penalty editor without its window: where each question's editor
// stands, the keys it takes, and the changes to the master record's
// penalties (S1..Sn), posted at once.
#include "TextNumbers.h" // DecimalKeyAccepted: the keys the editors take

#include <string>

class TMemTable;

// One question's label and editor: ten questions a column, one column every
// 80 pixels.
struct TPenaltyCell {
  int Column = 0, Row = 0; // from 1
  int LabelLeft = 0, LabelTop = 0, EditLeft = 0, EditTop = 0;
};
TPenaltyCell PenaltyCell(int q);
inline constexpr int kPenaltyLabelWidth = 22, kPenaltyEditWidth = 35;

// The master record ready for the editors: appended when the table is empty,
// and every penalty of questions 1..n that was never set becomes "0".
void PreparePenalties(TMemTable &master, int n);
// "Set All": every penalty becomes the number of the text, 0 when it is none.
void SetAllPenalties(TMemTable &master, int n, const std::string &text);
// One editor's text stored as typed.
void SetPenalty(TMemTable &master, int q, const std::string &text);
