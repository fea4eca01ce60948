/*
 * Each TSheetPages holds exactly one source kind, chosen by extension when it is built: a photo's
 * raw bytes, a parsed PDF document, or otherwise a loaded image file. Count and Source dispatch on
 * whichever is set, and a photo always counts as one page. AsScored normalises only pages of
 * multi-page files. Reopened builds a second reader over the same source for use on another
 * thread.
 */
#include "uSheetPages.h"

#include "TPdfDocument.h"
#include "uImageFile.h"
#include "uPageNormalise.h"
#include "uPdfUtils.h"
#include "uPhotoPage.h"
#include "uSheetFileNames.h"

#include <optional>

struct TSheetPages::TImpl {
  std::unique_ptr<TPdfDocument> Pdf;
  std::optional<TImageFile> Image;
  // A photo: its bytes, made into a page when asked for.
  std::optional<std::string> Photo;
  std::string Path;
};

TSheetPages::TSheetPages(const std::string &path) : FImpl(std::make_unique<TImpl>()) {
  FImpl->Path = path;
  if (IsPhotoName(path))
    FImpl->Photo = ReadImageFileBytes(path);
  else if (IsPdfName(path))
    FImpl->Pdf = std::make_unique<TPdfDocument>(ReadPdfFile(path), path);
  else
    FImpl->Image.emplace(TImageFile::Load(path));
}

TSheetPages::TSheetPages() : FImpl(std::make_unique<TImpl>()) {}

TSheetPages TSheetPages::Reopened() const {
  TSheetPages copy;
  // Only the PDF document is reopened; an image file is copied as a value, and the photo bytes and
  // path are copied for every kind.
  if (FImpl->Pdf)
    copy.FImpl->Pdf = FImpl->Pdf->Reopened();
  else
    copy.FImpl->Image = FImpl->Image;
  copy.FImpl->Photo = FImpl->Photo;
  copy.FImpl->Path = FImpl->Path;
  return copy;
}

TSheetPages::~TSheetPages() = default;
TSheetPages::TSheetPages(TSheetPages &&) noexcept = default;

int TSheetPages::Count() const {
  if (FImpl->Photo) return 1;
  return FImpl->Pdf ? FImpl->Pdf->PageCount() : FImpl->Image->PageCount();
}

TBitPage TSheetPages::Source(int index) const {
  // A photo ignores index, and each call builds the page again from the stored bytes.
  if (FImpl->Photo) return PhotoFilePage(*FImpl->Photo, FImpl->Path);
  return FImpl->Pdf ? FImpl->Pdf->RenderPage(index, kPdfSheetDpi) : FImpl->Image->Page(index);
}

TBitPage TSheetPages::AsScored(int index) const {
  TBitPage page = Source(index);
  // Count decides here: a one-page file (e.g. a single-page PDF) is scored exactly as drawn,
  // without normalising.
  return Count() > 1 ? NormalisePage(page) : page;
}

std::vector<TBitPage> SourcePages(const std::string &path) {
  const TSheetPages file(path);
  std::vector<TBitPage> pages;
  for (int i = 0; i < file.Count(); ++i) pages.push_back(file.Source(i));
  return pages;
}
