/*
 * Every extension test goes through ExtensionStart, which looks for a dot only in the file name
 * part, so a dot in a folder name never counts. UpperExtension upper-cases what follows that dot,
 * so comparisons ignore case. ExistingFileLike first accepts the exact path. Otherwise it scans
 * the parent folder, or "." for a bare name, for a regular file whose upper-cased name matches.
 * ResolveLike falls back to the path itself when nothing matches.
 */
#include "uSheetFileNames.h"

#include "TextCase.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
// Only '/' counts as a separator: "scans.v2/quiz" has no extension (dot 5 lies before slash 8),
// and "a/quiz.tif" gives 6.
size_t ExtensionStart(const std::string &path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
  return dot;
}
} // namespace

std::string BaseName(const std::string &path) {
  const size_t dot = ExtensionStart(path);
  return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string UpperExtension(const std::string &path) {
  const size_t dot = ExtensionStart(path);
  return dot == std::string::npos ? std::string() : UpperCase(path.substr(dot));
}

bool IsPdfName(const std::string &path) { return UpperExtension(path) == ".PDF"; }
bool IsPhotoName(const std::string &path) {
  const std::string ext = UpperExtension(path);
  return ext == ".JPG" || ext == ".JPEG" || ext == ".PNG";
}
bool IsPdfOrPhotoName(const std::string &path) { return IsPdfName(path) || IsPhotoName(path); }
bool IsTiffLongName(const std::string &path) { return UpperExtension(path) == ".TIFF"; }

bool IsSheetImageName(const std::string &path) {
  const std::string ext = UpperExtension(path);
  return ext == ".TIF" || ext == ".TIFF" || ext == ".PDF" || IsPhotoName(path);
}

// %03d pads but never cuts: base "quiz" with page 7 gives "quiz007.TIF", and with page 1234 gives
// "quiz1234.TIF".
std::string PageFilePath(const std::string &base, int page) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", page);
  return base + digits + ".TIF";
}

std::string ExistingFileLike(const std::string &path) {
  std::error_code ec;
  // An error from the check counts as "not found" and falls through to the scan.
  if (fs::is_regular_file(path, ec)) return path;
  const fs::path p(path);
  const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
  const std::string wanted = UpperCase(p.filename().string());
  std::string found;
  // An error opening or stepping the folder ends the scan with what was found so far; an
  // unreadable folder yields "".
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || UpperCase(it->path().filename().string()) != wanted) continue;
    // Several case variants: take the first by byte order, so that the choice never changes.
    const std::string candidate =
        (p.has_parent_path() ? (folder / it->path().filename()) : it->path().filename()).string();
    if (found.empty() || candidate < found) found = candidate;
  }
  return found;
}

std::string ResolveLike(const std::string &path) {
  std::string found = ExistingFileLike(path);
  return found.empty() ? path : found;
}

std::string WithTrailingSeparator(const std::string &folder) {
  if (!folder.empty() && folder.back() == '/') return folder;
  return folder + "/";
}
