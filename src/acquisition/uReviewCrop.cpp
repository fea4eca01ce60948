/*
 * Rebuilds the recogniser's sampling for one doubted reading and cuts that part out of the sheet
 * image. CropForReview reloads the page file and runs a measuring scorer set from the session's
 * thresholds and page width. It takes rows and positions from SheetPlaceOf and collects each
 * position's window, dark value and LetterOf label. It then copies the windows' bounding box plus
 * a margin into a new page with Cut and shifts the windows into its pixels. Failures become a
 * Problem text.
 */
#include "uReviewCrop.h"

#include "TestSession.h"
#include "uImageFile.h"
#include "uImageScore.h"
#include "uMarkDoubts.h"
#include "uScanLine.h"

#include <algorithm>
#include <exception>

TSheetPlace SheetPlaceOf(int sheetQuestion, int idDigits) {
  if (sheetQuestion == 0) return {1, 2 * idDigits, 2, 6}; // the ID grid's bubble 1 is not read
  // The ID block takes two rows per digit at the top, so questions start below it; with 3 ID
  // digits question 1 is row 7 at positions 1 to 6, and once the first column's kSheetRows-6 rows
  // are used, the next question goes to row 1 at positions 9 to 14.
  const int left = kSheetRows - 2 * idDigits;
  if (sheetQuestion <= left) return {2 * idDigits + sheetQuestion, 2 * idDigits + sheetQuestion, 1, 6};
  const int row = sheetQuestion - left;
  return {row, row, 9, 14};
}

namespace {
char LetterOf(const TestSession &s, int question, const TSheetPlace &p, int row, int position) {
  if (question == 0) {
    const int offset = position - 2; // bubbles 2..6: digits 0..4 on odd rows, 5..9 on even ones
    // Example: on the block's second row (row - FirstRow is 1), bubble 4 gives offset 2 plus 5, so
    // '7'.
    return static_cast<char>('0' + offset + ((row - p.FirstRow) % 2 ? 5 : 0));
  }
  const std::string &labels = question % 2 ? s.OddLbls : s.EvenLbls;
  const size_t k = static_cast<size_t>(position - p.FirstPosition);
  // A position past the end of the label text shows '?'.
  return k < labels.size() ? labels[k] : '?';
}

TBitPage Cut(const TBitPage &page, const TWindow &w) {
  TBitPage out(w.X2 - w.X1 + 1, w.Y2 - w.Y1 + 1, page.XResolution(), page.YResolution());
  // Only the part of the window that lies on the page is copied, so a margin reaching past the
  // page edge leaves those pixels as the new page was constructed.
  for (int y = std::max(0, w.Y1); y <= std::min(page.Height() - 1, w.Y2); ++y)
    for (int x = std::max(0, w.X1); x <= std::min(page.Width() - 1, w.X2); ++x)
      if (page.IsBlack(x, y)) out.SetBlack(x - w.X1, y - w.Y1, true);
  return out;
}
} // namespace

TReviewCrop CropForReview(const TestSession &s, const TMarkDoubt &d) {
  TReviewCrop crop;
  if (d.PageFile.empty()) {
    crop.Problem = "No sheet image is known for this reading.";
    return crop;
  }
  try {
    TImagePages pages{TImageFile::Load(d.PageFile).Page(0)};
    TImageScore score;
    score.SetRows(kSheetRows);
    score.SetPositions(15);
    score.SetAMThreshold(s.AMThreshold);
    score.SetRMThreshold(s.RMThreshold);
    score.SetPageWidth(s.PageWidth);
    score.SetMeasuring(true);
    score.Recognise(pages); // the page is left upright, as the windows are
    const std::vector<TRowSample> &samples = score.PageSamples(1);
    const int resolution = score.PageResolution(1);
    // An ID doubt always uses place 0; a question uses its place on the sheet when one is set,
    // else its own number.
    const int question = d.Question == 0 ? 0 : (d.SheetQuestion ? d.SheetQuestion : d.Question);
    const TSheetPlace place = SheetPlaceOf(question, s.IdDigits);
    // Starts as an inverted box so the first window sets every edge through the min and max below.
    TWindow all{1 << 30, 1 << 30, -1, -1};
    for (int row = place.FirstRow; row <= place.LastRow && row <= static_cast<int>(samples.size()); ++row) {
      const TRowSample &sample = samples[row - 1];
      if (!sample.Present) continue;
      for (int k = place.FirstPosition; k <= place.LastPosition; ++k) {
        const TWindow w = PositionWindow(resolution, sample.Marks, 15, k);
        // An empty window is skipped, which keeps Windows, Dark and Letters the same length and in
        // step.
        if (w.X2 < w.X1) continue;
        crop.Windows.push_back(w);
        crop.Dark.push_back(k < static_cast<int>(sample.Dark.size()) ? sample.Dark[k] : 0.0f);
        crop.Letters.push_back(LetterOf(s, d.Question, place, row, k));
        all = {std::min(all.X1, w.X1), std::min(all.Y1, w.Y1), std::max(all.X2, w.X2), std::max(all.Y2, w.Y2)};
      }
    }
    if (crop.Windows.empty()) {
      crop.Problem = "The row marks of this part of the sheet were not found: it cannot be shown.";
      return crop;
    }
    // A margin around the windows shows the printed bubbles and the marks beside them.
    const int mx = resolution / 4, my = resolution / 8;
    const TWindow cut{all.X1 - mx, all.Y1 - my, all.X2 + mx, all.Y2 + my};
    crop.Page = Cut(pages[0], cut);
    for (TWindow &w : crop.Windows) w = {w.X1 - cut.X1, w.Y1 - cut.Y1, w.X2 - cut.X1, w.Y2 - cut.Y1};
  } catch (const std::exception &e) {
    crop.Problem = std::string("The sheet image cannot be shown: ") + e.what();
  }
  return crop;
}
