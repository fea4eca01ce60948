#pragma once
// The rings of a marked sheet: which bubbles of a student's scanned page are
// ringed, in which colour, and where those bubbles really are on the page —
// taken from the row marks the recogniser climbed onto, so that a sheet
// scanned off-centre or a little turned is ringed where it was printed.
#include "TReportDoc.h"
#include "uRowReading.h"

#include <string>
#include <vector>

constexpr TRgb kRightRing = 0x00A000;   // the chosen bubble of a right answer
constexpr TRgb kWrongRing = 0xE00000;   // the chosen bubble of a wrong answer
constexpr TRgb kKeyRing = 0x0050FF;     // the key's bubble of a question not answered right
constexpr TRgb kDoubledRing = 0xFF9900; // each bubble marked on an ambiguous question

// One question as the record and the key hold it, with the labels of its
// bubbles (the odd or even labels).
struct TMarkedQuestion {
  std::string Answer, Key, Labels;
};

// The questions one sheet image carried: the record's question of the
// sheet's first answer position, then every question the sheet held.
struct TMarkedSheet {
  int IdDigits = 4;
  int FirstQuestion = 1;
  std::vector<TMarkedQuestion> Questions;
  double AMThreshold = 22; // a bubble of a doubled question counts as marked from here, percent
};

// A bubble's printed box, in inches on the page as turned upright.
struct TBubbleBox {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

struct TMarkedRing {
  TBubbleBox Box;
  TRgb Color = kKeyRing;
};

// Where a bubble is printed: the row (1-based) and the sampling position
// (0-based) of bubble `bubble` (0-based) of the `place`-th question of a
// sheet (1-based) with `idDigits` ID digits. Questions fill the left column
// below the ID grid, then the right column.
struct TBubbleSpot {
  int Row = 0, Position = 0;
};
TBubbleSpot BubbleSpot(int idDigits, int place, int bubble);

// The printed box of a position of a row, from the sampling window the
// recogniser used there; nothing when the row could not be sampled.
bool BubbleBoxAt(const TRowSample &row, int resolution, int position, TBubbleBox &box);

// The rings of a sheet, key rings drawn last so that the answer is always
// told. A row whose marks were not found gets no rings: where they would go
// is not known.
std::vector<TMarkedRing> MarkedRings(const TMarkedSheet &sheet, const std::vector<TRowSample> &rows, int resolution);
