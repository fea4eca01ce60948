/*
 * Writes files made from a source beside it, never replacing a file that lacks the source's mark.
 * Put makes the shared choice: with no file of that name in any case, it writes at the path; a
 * file already holding the pages stays; a marked file is rewritten in place; anything else raises
 * InTheWay. PutDerivedFile and PutDerivedPage supply the writer, and DerivedTarget makes the same
 * choice without the content check.
 */
#include "uDerivedFiles.h"

#include "EUserError.h"
#include "TextCase.h"
#include "uImageFile.h"
#include "uSheetFileNames.h"

#include <filesystem>
#include <functional>

namespace {
// Returned rather than thrown, so both callers can throw it.
EUserError InTheWay(const std::string &existing, const std::string &source) {
  return EUserError("The file \"" + existing + "\" is in the way of the pages made from \"" + source +
                    "\" and was left as it is.\r\nMove or rename it, then score again.");
}

std::string Put(const std::string &path, const TPageSource &pages, const std::string &source, const std::string &mark,
                const std::function<void(const std::string &)> &write) {
  const std::string existing = ExistingFileLike(path);
  if (existing.empty()) {
    write(path);
    return path;
  }
  // Checked before the mark, so an identical file stays untouched even when it carries no mark.
  if (FileHoldsPages(existing, pages)) return existing;
  if (!CarriesMark(existing, mark)) throw InTheWay(existing, source);
  // Written under the existing name, so no second file appears whose name differs only in case.
  write(existing);
  return existing;
}
} // namespace

std::string DerivedMark(const std::string &source, int page) {
  const std::string name = "\"" + std::filesystem::path(source).filename().string() + "\"";
  // Example: source "/scans/class.pdf" gives Made by Tallymere from "class.pdf" for page 0, and
  // Page 3 of "class.pdf", made by Tallymere for page 3.
  if (page <= 0) return "Made by Tallymere from " + name;
  return "Page " + std::to_string(page) + " of " + name + ", made by Tallymere";
}

bool CarriesMark(const std::string &path, const std::string &mark) {
  try {
    const TImageFile file = TImageFile::Load(path);
    // Only the first page's description is compared; a file that cannot be read counts as
    // unmarked.
    return file.PageCount() > 0 && UpperCase(file.PageDescription(0)) == UpperCase(mark);
  } catch (const EUserError &) {
    return false;
  }
}

std::string PutDerivedFile(const std::string &path, const TPageSource &pages, const std::string &source,
                           const std::string &mark) {
  return Put(path, pages, source, mark, [&](const std::string &at) { WriteTiffPages(at, pages, mark); });
}

std::string PutDerivedPage(const std::string &path, const TBitPage &page, const std::string &encoded,
                           const std::string &source, const std::string &mark) {
  // A one-page source made from the page, for the identical-content check.
  return Put(path, {1, [&page](int) { return page; }}, source, mark,
             [&](const std::string &at) { WriteImageBytes(at, encoded); });
}

std::string DerivedTarget(const std::string &path, const std::string &source, const std::string &mark) {
  const std::string existing = ExistingFileLike(path);
  if (existing.empty()) return path;
  if (!CarriesMark(existing, mark)) throw InTheWay(existing, source);
  return existing;
}
