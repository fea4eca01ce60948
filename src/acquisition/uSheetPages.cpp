#include "uSheetPages.h"

#include "uImageFile.h"
#include "uPageNormalise.h"
#include "uPdfUtils.h"
#include "uSheetFileNames.h"

std::vector<TBitPage> SourcePages(const std::string &path) {
  return IsPdfName(path) ? PdfSheetPages(path) : LoadImagePages(path);
}

std::vector<TBitPage> PagesAsScored(const std::string &path) {
  std::vector<TBitPage> pages = SourcePages(path);
  if (pages.size() > 1)
    for (TBitPage &page : pages) page = NormalisePage(page);
  return pages;
}
