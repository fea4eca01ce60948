/*
 * Writes one-bit pages into a single Group 4 TIFF through a TSafeFile and checks whether a file
 * already holds given pages pixel for pixel. The first page added creates the temporary file and
 * each later one is appended to it; Commit then puts it over the target. PagesOf and WriteTiffPage
 * wrap a vector or a single page as a TPageSource, so every writer goes through TTiffInMaking.
 */
#include "uTiffPages.h"

#include "EUserError.h"
#include "uImageFile.h"

#include <cerrno>
#include <cstring>
#include <optional>

namespace {
// A load failure reported as EUserError becomes nullopt, so FileHoldsPages can answer false for an
// unreadable file; other exceptions pass through.
std::optional<TImageFile> OpenQuietly(const std::string &path) {
  try {
    return TImageFile::Load(path);
  } catch (const EUserError &) {
    return std::nullopt;
  }
}
} // namespace

TPageSource PagesOf(const std::vector<TBitPage> &pages) {
  // The lambda holds a reference, so the vector must outlive the returned source; each call
  // returns a copy of the page.
  return {static_cast<int>(pages.size()), [&pages](int i) { return pages[i]; }};
}

TTiffInMaking::TTiffInMaking(const std::string &path, std::string description)
    : FFile(path), FDescription(std::move(description)) {}

void TTiffInMaking::Add(const TBitPage &page) {
  // errno is cleared first, so a nonzero value after a failure comes from this write and gives the
  // system's reason; otherwise a plain reason is used.
  errno = 0;
  try {
    if (FPages == 0)
      SaveTiffG4(FFile.TemporaryPath(), page, FDescription);
    else
      AppendTiffG4(FFile.TemporaryPath(), page, FDescription);
  } catch (const EUserError &) {
    const std::string reason = errno ? std::strerror(errno) : "the image could not be written";
    // The temporary file is discarded before raising, so a failed page leaves the target as it
    // was.
    FFile.Discard();
    throw EUserError(CannotWriteFileMessage(FFile.Target(), reason));
  }
  // The count goes up only after a successful write; it is what chooses Save for the first page
  // and Append for the rest.
  ++FPages;
}

void WriteTiffPages(const std::string &path, const TPageSource &pages, const std::string &description) {
  TTiffInMaking file(path, description);
  for (int i = 0; i < pages.Count; ++i) file.Add(pages.Page(i));
  file.Commit();
}

void WriteTiffPage(const std::string &path, const TBitPage &page, const std::string &description) {
  WriteTiffPages(path, {1, [&page](int) { return page; }}, description);
}

void WriteImageBytes(const std::string &path, const std::string &bytes) { WriteFileSafely(path, bytes); }

bool SamePage(const TBitPage &a, const TBitPage &b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  // Lines are compared as whole 32-bit words, their count taken from `a`.
  const size_t words = static_cast<size_t>(a.WordsPerLine());
  for (int y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.Line(y), b.Line(y), words * sizeof(uint32_t)) != 0) return false;
  return true;
}

bool FileHoldsPages(const std::string &path, const TPageSource &pages) {
  const std::optional<TImageFile> file = OpenQuietly(path);
  if (!file || file->PageCount() != pages.Count) return false;
  for (int i = 0; i < pages.Count; ++i) {
    // The wanted page is made outside the try, so an error raised by the source itself propagates;
    // only a failure reading the file's page is answered false.
    const TBitPage wanted = pages.Page(i);
    try {
      if (!SamePage(file->Page(i), wanted)) return false;
    } catch (const EUserError &) {
      return false;
    }
  }
  return true;
}
