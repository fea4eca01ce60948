/*
 * Drives the print-form reader over an image's pages. Recognise stores one answer string per page
 * from ReadPrintFormPage, and PageText and AllPagesText wrap those strings for output.
 */
#include "uFPImageScore.h"

#include "uRecogErrors.h"
#include "uResolution.h"

#include <algorithm>

namespace uFPImageScore {

void TImageScore::Recognise(const TImagePages &image) {
  if (&image == FImage) return;
  CheckPageWidth(PageWidth());
  if (std::any_of(image.begin(), image.end(), [](const TBitPage &p) { return p.SourceDepth() != 1; }))
    throw ERecognitionError(kNotBiTonalMessage);
  FImage = nullptr;
  // The list is sized before the empty check, so an empty image leaves one blank page and
  // PageCount stays at least 1.
  FPages.assign(image.empty() ? 1 : image.size(), {});
  if (image.empty()) throw ERecognitionError(kNoPageMessage);
  for (size_t i = 0; i < image.size(); ++i) {
    FCurrentPage = int(i) + 1;
    FPages[i] = ReadPrintFormPage(image[i], FSettings);
  }
  FImage = &image;
  SelectPage(1);
}

void TImageScore::SelectPage(int page) { FCurrentPage = std::clamp(page, 1, std::max(PageCount(), 1)); }

std::string TImageScore::TextOf(const std::string &characters) {
  // Example: the characters "12B" give "SB21E\r\n".
  return "S" + std::string(characters.rbegin(), characters.rend()) + "E\r\n";
}

std::string TImageScore::PageText() const {
  if (FCurrentPage < 1 || FCurrentPage > PageCount()) return "";
  return TextOf(FPages[FCurrentPage - 1]);
}

std::string TImageScore::AllPagesText() const {
  std::string text;
  for (const std::string &page : FPages) text += TextOf(page);
  return text;
}

} // namespace uFPImageScore
