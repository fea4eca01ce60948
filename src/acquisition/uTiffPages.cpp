#include "uTiffPages.h"

#include "EUserError.h"
#include "uImageFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
bool SamePage(const TBitPage &a, const TBitPage &b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  const size_t words = static_cast<size_t>(a.WordsPerLine());
  for (int y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.Line(y), b.Line(y), words * sizeof(uint32_t)) != 0) return false;
  return true;
}

// A file that cannot be written is named as the teacher knows it, not by
// the temporary name it is written under, with the reason when the folder
// tells it.
EUserError CannotWrite(const std::string &path) {
  const fs::path parent = fs::path(path).has_parent_path() ? fs::path(path).parent_path() : fs::path(".");
  std::error_code ec;
  int cause = 0;
  if (!fs::exists(parent, ec))
    cause = ENOENT;
  else if (!fs::is_directory(parent, ec))
    cause = ENOTDIR;
  else if (::access(parent.c_str(), W_OK) != 0)
    cause = errno;
  const std::string reason = cause ? std::string(": ") + std::strerror(cause) : "";
  return EUserError("Cannot write the image file \"" + path + "\"" + reason + ".");
}

std::string TemporaryBeside(const std::string &path) {
  const fs::path p(path);
  const std::string name = "." + p.filename().string() + ".part" + std::to_string(::getpid());
  return (p.has_parent_path() ? p.parent_path() / name : fs::path(name)).string();
}
} // namespace

void WriteTiffPages(const std::string &path, const std::vector<TBitPage> &pages) {
  const std::string temporary = TemporaryBeside(path);
  std::error_code ec;
  fs::remove(temporary, ec);
  try {
    for (size_t i = 0; i < pages.size(); ++i) {
      if (i == 0)
        SaveTiffG4(temporary, pages[i]);
      else
        AppendTiffG4(temporary, pages[i]);
    }
  } catch (const EUserError &) {
    fs::remove(temporary, ec);
    throw CannotWrite(path);
  }
  fs::rename(temporary, path, ec);
  if (ec) {
    fs::remove(temporary, ec);
    throw CannotWrite(path);
  }
}

bool SamePages(const std::vector<TBitPage> &a, const std::vector<TBitPage> &b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!SamePage(a[i], b[i])) return false;
  return true;
}

bool FileHoldsPages(const std::string &path, const std::vector<TBitPage> &pages) {
  try {
    return SamePages(LoadImagePages(path), pages);
  } catch (const EUserError &) {
    return false;
  }
}
