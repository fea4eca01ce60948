/*
 * Reads a whole file into memory only when it is an ordinary file within a byte cap. The checks
 * run on the path before opening and again on the open descriptor. Every failure throws an
 * EFileReadError whose message names the path and the reason.
 */
#include "RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

EFileReadError::EFileReadError(std::string path, int error, std::string reason)
    : EUserError("Cannot read the file \"" + path + "\": " + reason + "."), FPath(std::move(path)), FError(error),
      FReason(std::move(reason)) {}

std::string SizeText(size_t bytes) {
  constexpr size_t kKB = 1024, kMB = 1024 * kKB;
  // Only exact multiples take a larger unit: 2097152 gives "2 MB", while 1536 gives "1536 bytes".
  if (bytes >= kMB && bytes % kMB == 0) return std::to_string(bytes / kMB) + " MB";
  if (bytes >= kKB && bytes % kKB == 0) return std::to_string(bytes / kKB) + " KB";
  return std::to_string(bytes) + " bytes";
}

namespace {
class TDescriptor {
public:
  explicit TDescriptor(int fd) : FFd(fd) {}
  ~TDescriptor() {
    if (FFd >= 0) ::close(FFd);
  }
  TDescriptor(const TDescriptor &) = delete;
  TDescriptor &operator=(const TDescriptor &) = delete;
  int Fd() const { return FFd; }

private:
  int FFd;
};

[[noreturn]] void Refuse(const std::string &path, const struct stat &st, size_t limit) {
  // Error code 0 marks a refusal that has no system error behind it.
  if (S_ISDIR(st.st_mode)) throw EFileReadError(path, 0, "it is a folder");
  if (!S_ISREG(st.st_mode)) throw EFileReadError(path, 0, "it is not an ordinary file");
  throw EFileReadError(path, 0, "it is larger than " + SizeText(limit));
}

bool Acceptable(const struct stat &st, size_t limit) {
  return S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) <= limit;
}

[[noreturn]] void SystemError(const std::string &path, int error) {
  throw EFileReadError(path, error, std::strerror(error));
}
} // namespace

std::string ReadRegularFile(const std::string &path, size_t limit) {
  // Looked at before opening: opening a device can have effects of its own.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) SystemError(path, errno);
  if (!Acceptable(st, limit)) Refuse(path, st, limit);
  // Without waiting, and looked at again: the name may have been replaced.
  const TDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Fd() < 0) SystemError(path, errno);
  if (::fstat(file.Fd(), &st) != 0) SystemError(path, errno);
  if (!Acceptable(st, limit)) Refuse(path, st, limit);
  std::string bytes;
  bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(file.Fd(), buffer, sizeof buffer);
    // A read interrupted by a signal is retried.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) SystemError(path, errno);
    if (n == 0) return bytes;
    // A file that grows while it is read is held to the same cap.
    if (bytes.size() + static_cast<size_t>(n) > limit) Refuse(path, st, limit);
    bytes.append(buffer, static_cast<size_t>(n));
  }
}
