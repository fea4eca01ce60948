#pragma once
// A file written the safe way: into a unique temporary file in the target's
// folder, every write checked, flushed to disk and closed, then renamed over
// the target. Until Commit the old file stays whole; a failure, a full disk
// or an exception removes the temporary file and leaves the old one as it
// was. Targets that are not plain files (a device, a FIFO, a folder, a
// symbolic link) are refused before anything is written.
#include <string>
#include <string_view>

class TSafeFile {
public:
  // Refuses an unsuitable target and creates the temporary file; throws
  // EUserError naming the target and the system's reason.
  explicit TSafeFile(std::string target);
  ~TSafeFile();
  TSafeFile(const TSafeFile &) = delete;
  TSafeFile &operator=(const TSafeFile &) = delete;

  void Write(std::string_view bytes);
  // For libraries that write by file name: they write here, Commit checks
  // and renames what they wrote.
  const std::string &TemporaryPath() const { return FTemporary; }
  const std::string &Target() const { return FTarget; }
  // Syncs, closes and renames over the target, keeping the old file's
  // permissions. After a failure nothing of the new file is left.
  void Commit();
  // Drops the new file; the target is untouched.
  void Discard();

private:
  [[noreturn]] void Fail(const std::string &reason);
  std::string FTarget;
  std::string FTemporary;
  int FFd = -1;
};

// The safe file with small writes gathered into larger ones, for files
// written piece by piece (exports, reports); every write still checked.
class TBufferedSafeFile {
public:
  explicit TBufferedSafeFile(std::string target) : FFile(std::move(target)) {}
  void Write(std::string_view bytes);
  void Commit();

private:
  void Flush();
  TSafeFile FFile;
  std::string FBuffer;
};

// The whole file in one call, the safe way.
void WriteFileSafely(const std::string &target, std::string_view bytes);

// Throws EUserError when the target exists and is not a plain file, or is a
// symbolic link, or its folder does not exist (saying which).
void CheckWriteTarget(const std::string &target);

// "Cannot write the file "PATH": REASON." — the one message for a file that
// could not be written.
std::string CannotWriteFileMessage(const std::string &target, const std::string &reason);

// A process limit on file size sends SIGXFSZ, which ends the program without
// a word; ignored, the write fails with EFBIG and is reported like a full
// disk. Called once at program start.
void IgnoreFileSizeSignal();
