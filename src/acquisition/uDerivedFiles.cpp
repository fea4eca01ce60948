#include "uDerivedFiles.h"

#include "EUserError.h"
#include "uSheetFileNames.h"

#include <functional>

namespace {
std::string Put(const std::string &path, const TPageSource &pages, const std::string &source,
                const std::function<void()> &write) {
  const std::string existing = ExistingFileLike(path);
  if (existing.empty()) {
    write();
    return path;
  }
  if (FileHoldsPages(existing, pages)) return existing;
  throw EUserError("The file \"" + existing + "\" is in the way of the pages made from \"" + source +
                   "\" and was left as it is.\r\nMove or rename it, then score again.");
}
} // namespace

std::string PutDerivedFile(const std::string &path, const TPageSource &pages, const std::string &source) {
  return Put(path, pages, source, [&] { WriteTiffPages(path, pages); });
}

std::string PutDerivedPage(const std::string &path, const TBitPage &page, const std::string &encoded,
                           const std::string &source) {
  return Put(path, {1, [&page](int) { return page; }}, source, [&] { WriteImageBytes(path, encoded); });
}
