/*
 * Works out the coloured rings for one scanned sheet. TRingList maps a question's place and bubble
 * to a row and sampling position through BubbleSpot, finds that row's sample and gets the printed
 * box from BubbleBoxAt. MarkedRings rings a right answer, otherwise the wrong answer or each
 * marked bubble of an ambiguous one. It gathers key rings separately and appends them last.
 */
#include "uMarkedRings.h"

#include "uSheetGeometry.h"

namespace {
constexpr int kSheetPositions = 15;
// The recogniser samples a strip this far below the top of a bubble's box
// (the row mark's top); its left edge is the box's left edge.
constexpr double kSamplingInset = 0.03;
constexpr int kRowsPerColumn = SheetGeometry::Rows;

// The bubble of a single answer letter, or -1.
int BubbleOf(const std::string &answer, const std::string &labels) {
  if (answer.size() != 1) return -1;
  const size_t at = labels.find(answer[0]);
  // Only the first AnswerChoices labels count. A later letter, a letter not found, or an answer
  // that is not one character gives -1, which Add ignores.
  return at < static_cast<size_t>(SheetGeometry::AnswerChoices) ? static_cast<int>(at) : -1;
}

class TRingList {
public:
  TRingList(const TMarkedSheet &sheet, const std::vector<TRowSample> &rows, int resolution)
      : FSheet(sheet), FRows(rows), FResolution(resolution) {}

  // A ring around bubble `bubble` of the sheet's `place`-th question.
  void Add(int place, int bubble, TRgb color, std::vector<TMarkedRing> &to) const {
    if (bubble < 0) return;
    const TRowSample *row = Row(place, bubble);
    TMarkedRing ring{{}, color};
    // No ring is made when the row is outside the samples, its marks were not found, or its window
    // is empty.
    if (row && row->Present && BubbleBoxAt(*row, FResolution, Spot(place, bubble).Position, ring.Box))
      to.push_back(ring);
  }
  // The bubbles of a question whose windows were dark enough.
  std::vector<int> Marked(int place) const {
    std::vector<int> marked;
    for (int b = 0; b < SheetGeometry::AnswerChoices; ++b) {
      const TRowSample *row = Row(place, b);
      const int k = Spot(place, b).Position;
      // Positions beyond the sampled darkness values are skipped rather than read.
      if (row && k < static_cast<int>(row->Dark.size()) && row->Dark[k] >= FSheet.AMThreshold) marked.push_back(b);
    }
    return marked;
  }

private:
  TBubbleSpot Spot(int place, int bubble) const { return BubbleSpot(FSheet.IdDigits, place, bubble); }
  const TRowSample *Row(int place, int bubble) const {
    const int row = Spot(place, bubble).Row;
    return row >= 1 && row <= static_cast<int>(FRows.size()) ? &FRows[row - 1] : nullptr;
  }

  const TMarkedSheet &FSheet;
  const std::vector<TRowSample> &FRows;
  int FResolution;
};
} // namespace

TBubbleSpot BubbleSpot(int idDigits, int place, int bubble) {
  const int leftRows = kRowsPerColumn - 2 * idDigits;
  // The ID grid takes two rows per digit. With 4 digits, place 1 bubble 0 is row 9 position 1, and
  // place leftRows + 1 bubble 2 is row 1 position 11 in the right column.
  if (place <= leftRows) return {2 * idDigits + place, 1 + bubble};
  return {place - leftRows, 9 + bubble};
}

bool BubbleBoxAt(const TRowSample &row, int resolution, int position, TBubbleBox &box) {
  const TWindow w = PositionWindow(resolution, row.Marks, kSheetPositions, position);
  if (w.X2 < w.X1 || resolution <= 0) return false;
  // Window coordinates are pixels, and dividing by the resolution gives inches. The inset moves up
  // from the sampled strip to the top of the box.
  const double x = static_cast<double>(w.X1) / resolution, y = static_cast<double>(w.Y1) / resolution - kSamplingInset;
  box = {x, y, x + SheetGeometry::BoxWidth, y + SheetGeometry::BoxHeight};
  return true;
}

std::vector<TMarkedRing> MarkedRings(const TMarkedSheet &sheet, const std::vector<TRowSample> &rows, int resolution) {
  const TRingList list(sheet, rows, resolution);
  std::vector<TMarkedRing> answers, keys;
  for (size_t i = 0; i < sheet.Questions.size(); ++i) {
    const TMarkedQuestion &q = sheet.Questions[i];
    const int place = static_cast<int>(i) + 1;
    const int chosen = BubbleOf(q.Answer, q.Labels), key = BubbleOf(q.Key, q.Labels);
    // A right answer gets only its own ring and no key ring.
    if (!q.Answer.empty() && q.Answer == q.Key) {
      list.Add(place, chosen, kRightRing, answers);
      continue;
    }
    if (q.Answer == "?")
      for (int b : list.Marked(place)) list.Add(place, b, kDoubledRing, answers);
    else
      list.Add(place, chosen, kWrongRing, answers);
    list.Add(place, key, kKeyRing, keys);
  }
  // Key rings follow every answer ring, so they are drawn on top.
  answers.insert(answers.end(), keys.begin(), keys.end());
  return answers;
}
