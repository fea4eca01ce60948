#include "uTiffPages.h"

#include "EUserError.h"
#include "uImageFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::string TemporaryBeside(const std::string &path) {
  const fs::path p(path);
  const std::string name = "." + p.filename().string() + ".part" + std::to_string(::getpid());
  return (p.has_parent_path() ? p.parent_path() / name : fs::path(name)).string();
}

EUserError CannotWrite(const std::string &path, const std::string &reason) {
  return EUserError("Cannot write the image file \"" + path + "\": " + reason + ".");
}

// Creating the file first tells the system's reason when that fails (a
// read-only folder, a full disk), which the image writer does not.
void CreateEmpty(const std::string &temporary, const std::string &path) {
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) throw CannotWrite(path, std::strerror(errno));
  ::close(fd);
}

std::optional<TImageFile> OpenQuietly(const std::string &path) {
  try {
    return TImageFile::Load(path);
  } catch (const EUserError &) {
    return std::nullopt;
  }
}
} // namespace

TPageSource PagesOf(const std::vector<TBitPage> &pages) {
  return {static_cast<int>(pages.size()), [&pages](int i) { return pages[i]; }};
}

void WriteTiffPages(const std::string &path, const TPageSource &pages) {
  const std::string temporary = TemporaryBeside(path);
  std::error_code ec;
  CreateEmpty(temporary, path);
  try {
    for (int i = 0; i < pages.Count; ++i) {
      const TBitPage page = pages.Page(i);
      errno = 0;
      try {
        if (i == 0)
          SaveTiffG4(temporary, page);
        else
          AppendTiffG4(temporary, page);
      } catch (const EUserError &) {
        throw CannotWrite(path, errno ? std::strerror(errno) : "the image could not be written");
      }
    }
  } catch (...) {
    fs::remove(temporary, ec);
    throw;
  }
  fs::rename(temporary, path, ec);
  if (ec) {
    const std::string reason = ec.message();
    fs::remove(temporary, ec);
    throw CannotWrite(path, reason);
  }
}

void WriteImageBytes(const std::string &path, const std::string &bytes) {
  const std::string temporary = TemporaryBeside(path);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) throw CannotWrite(path, std::strerror(errno));
  std::string reason;
  for (size_t done = 0; done < bytes.size() && reason.empty();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno != EINTR) reason = std::strerror(errno);
    if (n > 0) done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0 && reason.empty()) reason = std::strerror(errno);
  std::error_code ec;
  if (reason.empty()) {
    fs::rename(temporary, path, ec);
    if (!ec) return;
    reason = ec.message();
  }
  fs::remove(temporary, ec);
  throw CannotWrite(path, reason);
}

bool SamePage(const TBitPage &a, const TBitPage &b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  const size_t words = static_cast<size_t>(a.WordsPerLine());
  for (int y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.Line(y), b.Line(y), words * sizeof(uint32_t)) != 0) return false;
  return true;
}

bool FileHoldsPages(const std::string &path, const TPageSource &pages) {
  const std::optional<TImageFile> file = OpenQuietly(path);
  if (!file || file->PageCount() != pages.Count) return false;
  for (int i = 0; i < pages.Count; ++i) {
    const TBitPage wanted = pages.Page(i);
    try {
      if (!SamePage(file->Page(i), wanted)) return false;
    } catch (const EUserError &) {
      return false;
    }
  }
  return true;
}
