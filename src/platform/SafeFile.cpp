#include "SafeFile.h"

#include "EUserError.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

std::string CannotWriteFileMessage(const std::string &target, const std::string &reason) {
  return "Cannot write the file \"" + target + "\": " + reason + ".";
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

namespace {
std::string FolderOf(const std::string &target) {
  const fs::path parent = fs::path(target).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// The process's file-creation mask, read without setting it: umask() sets
// the mask for every thread, and workers write files at the same time.
mode_t ProcessUmask() {
  static const mode_t mask = [] {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    return static_cast<mode_t>(022);
  }();
  return mask;
}

std::string SystemReason(int error) {
  if (error == EFBIG) return std::string(std::strerror(ENOSPC)) + " (the file size limit was reached)";
  return std::strerror(error);
}
// Syncs the file now at the path: the one written through fd, or the one a
// library put in its place. Returns 0 or the error.
int SyncFileAt(const std::string &path, int fd, const struct stat &atPath) {
  struct stat own {};
  if (::fstat(fd, &own) == 0 && own.st_dev == atPath.st_dev && own.st_ino == atPath.st_ino)
    return ::fsync(fd) == 0 ? 0 : errno;
  const int other = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (other < 0) return errno;
  const int error = ::fsync(other) == 0 ? 0 : errno;
  ::close(other);
  return error;
}
} // namespace

void CheckWriteTarget(const std::string &target) {
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) throw EUserError(CannotWriteFileMessage(target, "it is a symbolic link"));
    if (S_ISDIR(st.st_mode)) throw EUserError(CannotWriteFileMessage(target, "it is a folder"));
    if (!S_ISREG(st.st_mode)) throw EUserError(CannotWriteFileMessage(target, "it is not an ordinary file"));
    return;
  }
  const std::string folder = FolderOf(target);
  struct stat fst {};
  if (::stat(folder.c_str(), &fst) != 0)
    throw EUserError(CannotWriteFileMessage(target, "the folder \"" + folder + "\" does not exist"));
  if (!S_ISDIR(fst.st_mode)) throw EUserError(CannotWriteFileMessage(target, "\"" + folder + "\" is not a folder"));
}

TSafeFile::TSafeFile(std::string target) : FTarget(std::move(target)) {
  CheckWriteTarget(FTarget);
  const fs::path p(FTarget);
  // The temporary file keeps the target's extension: programs that write by
  // name (an office suite) choose the file type from it.
  const std::string extension = p.extension().string();
  const std::string name = "." + p.stem().string() + ".tmp-XXXXXX" + extension;
  std::string pattern = (p.has_parent_path() ? p.parent_path() / name : fs::path(name)).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  FFd = ::mkostemps(buffer.data(), static_cast<int>(extension.size()), O_CLOEXEC);
  if (FFd < 0) {
    const int error = errno;
    if (error == EACCES || error == EROFS)
      throw EUserError(CannotWriteFileMessage(FTarget, "the folder \"" + FolderOf(FTarget) +
                                                           "\" cannot be written to (" + std::strerror(error) + ")"));
    throw EUserError(CannotWriteFileMessage(FTarget, SystemReason(error)));
  }
  FTemporary = buffer.data();
  // mkstemp makes the file 0600; a new file gets the usual permissions.
  ::fchmod(FFd, 0666 & ~ProcessUmask());
}

TSafeFile::~TSafeFile() { Discard(); }

void TSafeFile::Discard() {
  if (FFd >= 0) ::close(FFd);
  FFd = -1;
  if (!FTemporary.empty()) ::unlink(FTemporary.c_str());
  FTemporary.clear();
}

void TSafeFile::Fail(const std::string &reason) {
  Discard();
  throw EUserError(CannotWriteFileMessage(FTarget, reason));
}

void TSafeFile::Write(std::string_view bytes) {
  if (FFd < 0) Fail("the file is closed");
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(FFd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail(SystemReason(n < 0 ? errno : ENOSPC));
    done += static_cast<size_t>(n);
  }
}

void TSafeFile::Commit() {
  if (FTemporary.empty()) Fail("the file is closed");
  // A library that wrote by name may have replaced the file: check what is
  // there now, not the descriptor.
  struct stat st {};
  if (::stat(FTemporary.c_str(), &st) != 0) Fail(SystemReason(errno));
  if (const int error = SyncFileAt(FTemporary, FFd, st)) Fail(SystemReason(error));
  const int fd = FFd;
  FFd = -1;
  if (::close(fd) != 0) Fail(SystemReason(errno));
  // The target may have changed kind since the start (a link put in place).
  try {
    CheckWriteTarget(FTarget);
  } catch (...) {
    Discard();
    throw;
  }
  struct stat old {};
  if (::stat(FTarget.c_str(), &old) == 0) ::chmod(FTemporary.c_str(), old.st_mode & 07777);
  if (::rename(FTemporary.c_str(), FTarget.c_str()) != 0) Fail(SystemReason(errno));
  FTemporary.clear();
}

void TBufferedSafeFile::Write(std::string_view bytes) {
  constexpr size_t kBlockBytes = 64 * 1024;
  FBuffer.append(bytes);
  if (FBuffer.size() >= kBlockBytes) Flush();
}

void TBufferedSafeFile::Flush() {
  FFile.Write(FBuffer);
  FBuffer.clear();
}

void TBufferedSafeFile::Commit() {
  Flush();
  FFile.Commit();
}

void WriteFileSafely(const std::string &target, std::string_view bytes) {
  TSafeFile file(target);
  file.Write(bytes);
  file.Commit();
}
