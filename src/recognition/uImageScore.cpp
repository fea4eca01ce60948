/*
 * Runs the sheet reader over each page of an image. Each page's lines, samples and resolution go
 * into three parallel vectors indexed by page minus one. The last page's full reading is kept for
 * the measurement getters. CheckSettings runs before the stored pages are cleared, so a settings
 * error leaves the previous results untouched.
 */
#include "uImageScore.h"

#include "EUserError.h"
#include "uRecogErrors.h"
#include "uResolution.h"

void TImageScore::CheckSettings() const {
  CheckPageWidth(PageWidth());
  if (Positions() < 1 || Positions() > 15) throw EUserError("The number of positions per row must be from 1 to 15.");
  if (Rows() < 0) throw EUserError("The number of rows per page cannot be negative.");
}

void TImageScore::Recognise(TImagePages &image) {
  if (&image == FImage) return;
  CheckSettings();
  FImage = nullptr;
  // An empty image still gets one blank page, so PageCount is at least 1 after the error below.
  FPageLines.assign(image.empty() ? 1 : image.size(), {});
  FPageSamples.assign(FPageLines.size(), {});
  FPageResolutions.assign(FPageLines.size(), 0);
  if (image.empty()) throw EUserError(kNoPageMessage);
  for (size_t i = 0; i < image.size(); ++i) {
    FCurrentPage = int(i) + 1;
    ReadPage(image[i], i);
  }
  // Only a fully read image counts as read: asking again after a failure
  // raises the failure again instead of handing back partial text.
  FImage = &image;
  SelectPage(1);
}

void TImageScore::ReadPage(TBitPage &page, size_t index) {
  TurnUpright(page, FSettings);
  FLast = ReadUprightPage(page, FSettings);
  FPageLines[index] = FLast.Lines;
  FPageSamples[index] = std::move(FLast.Samples);
  FPageResolutions[index] = FLast.Resolution;
}

void TImageScore::SelectPage(int page) {
  // Example: with 3 pages, asking for 7 gives 3 and asking for 0 gives 1.
  if (page > PageCount())
    FCurrentPage = PageCount();
  else if (page < 1)
    FCurrentPage = 1;
  else
    FCurrentPage = page;
}

std::string TImageScore::PageText() const {
  std::string text;
  if (FCurrentPage < 1 || FCurrentPage > PageCount()) return text;
  for (const std::string &line : FPageLines[FCurrentPage - 1]) text += line + "\r\n";
  return text;
}
