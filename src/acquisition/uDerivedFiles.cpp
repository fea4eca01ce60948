#include "uDerivedFiles.h"

#include "EUserError.h"
#include "uSheetFileNames.h"

std::string PutDerivedFile(const std::string &path, const TPageSource &pages, const std::string &source) {
  const std::string existing = ExistingFileLike(path);
  if (existing.empty()) {
    WriteTiffPages(path, pages);
    return path;
  }
  if (FileHoldsPages(existing, pages)) return existing;
  throw EUserError("The file \"" + existing + "\" is in the way of the pages made from \"" + source +
                   "\" and was left as it is.\r\nMove or rename it, then score again.");
}
