/*
 * Clears the lock files and fill folders that the program's own office runs leave behind, and
 * refuses to write a workbook that another office holds. ReadOfficeLock parses a lock's first line
 * through LockFields, and IsStaleOwnLock calls a lock stale when its profile folder carries the
 * program's prefix and no process runs on that profile. RemoveStaleOwnLocks sweeps one folder with
 * these checks, using IsStaleFillFolder for fill folders, and RefuseWorkbookOpenElsewhere applies
 * them to the lock of a single workbook.
 */
#include "uOfficeLocks.h"

#include "EUserError.h"
#include "uOfficeProfile.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {
const std::string kLockPrefix = ".~lock.";

// The comma-separated fields of the lock line; a backslash escapes the next
// character.
std::vector<std::string> LockFields(const std::string &line) {
  // Starting with one empty field means a line without commas gives one field and an empty line
  // gives a single empty field.
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // A backslash escapes the next character: a\,b,c gives the fields "a,b" and "c". A backslash
    // at the end of the line is kept as text.
    if (c == '\\' && i + 1 < line.size()) {
      fields.back() += line[++i];
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == ';' || c == '\n' || c == '\r') {
      // A semicolon or a line end closes the record; anything after it is ignored.
      break;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// The name of the profile folder a lock was made on.
std::string ProfileName(const std::string &url) {
  std::string trimmed = url;
  while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
  return trimmed.substr(trimmed.rfind('/') + 1);
}

// The program's temporary files are ".STEM.tmp-XXXXXX.EXT".
bool IsTemporaryWorkbookName(const std::string &name) {
  return name.size() > 1 && name[0] == '.' && name.find(".tmp-") != std::string::npos;
}

const std::string kFillMark = ".fill-";

// The program's fill folders are ".NAME.fill-XXXXXX".
bool IsFillFolderName(const std::string &name) {
  const size_t at = name.rfind(kFillMark);
  // Exactly six characters must follow the mark, the six X's that mkdtemp fills in, so a name with
  // a longer or shorter suffix is not taken as a fill folder.
  return name.size() > 1 && name[0] == '.' && at != std::string::npos && name.size() == at + kFillMark.size() + 6;
}

// A fill folder left by a fill whose program and helper were both killed:
// its office is gone, or it never started and the folder is older than any
// fill may take.
bool IsStaleFillFolder(const fs::path &folder) {
  std::error_code ec;
  bool anyLock = false;
  for (const auto &entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // Only lock files decide; any other entry in the folder is ignored.
    if (name.rfind(kLockPrefix, 0) != 0) continue;
    anyLock = true;
    TOfficeLock lock;
    // One lock that is readable and not stale keeps the folder.
    if (ReadOfficeLock(entry.path().string(), lock) && !IsStaleOwnLock(lock)) return false;
  }
  // Lock files were present but none proved live (stale or unreadable), so the folder is stale.
  if (anyLock) return true;
  const auto age = fs::file_time_type::clock::now() - fs::last_write_time(folder, ec);
  // Without any lock, only age decides; if the folder's time cannot be read, it is kept.
  return !ec && age > std::chrono::hours(1);
}
} // namespace

std::string MakeFillFolder(const std::string &destination) {
  const fs::path p(destination);
  // mkdtemp replaces the XXXXXX in the buffer itself, so pattern ends up holding the path of the
  // folder it made.
  const std::string name = "." + p.filename().string() + kFillMark + "XXXXXX";
  std::string pattern = (p.has_parent_path() ? p.parent_path() / name : fs::path(name)).string();
  if (!::mkdtemp(pattern.data()))
    throw EUserError("Cannot write the file \"" + destination + "\": " + std::strerror(errno) + ".");
  return pattern;
}

std::string OfficeLockPath(const std::string &path) {
  const fs::path p(path);
  // For /d/book.ods this gives /d/.~lock.book.ods#.
  return (p.parent_path() / (kLockPrefix + p.filename().string() + "#")).string();
}

bool ReadOfficeLock(const std::string &lockPath, TOfficeLock &lock) {
  std::error_code ec;
  // symlink_status does not follow a link, so a link or any other entry that is not a regular file
  // counts as no lock.
  if (!fs::is_regular_file(fs::symlink_status(lockPath, ec))) return false;
  std::ifstream in(lockPath, std::ios::binary);
  std::string line;
  // A lock file that exists but cannot be read, or has no line, still counts as a lock; lock is
  // then left as the caller passed it.
  if (!in || !std::getline(in, line)) return fs::exists(lockPath, ec);
  std::vector<std::string> f = LockFields(line);
  // Resizing to five leaves missing fields empty and drops any beyond the fifth.
  f.resize(5);
  lock = {f[0], f[1], f[2], f[3], f[4]};
  return true;
}

bool IsStaleOwnLock(const TOfficeLock &lock) {
  const std::string profile = ProfileName(lock.Profile);
  // The prefix check means locks made on any other profile are never judged stale, whoever made
  // them.
  return profile.rfind(kOfficeProfilePrefix, 0) == 0 && !OfficeProfileInUse(profile);
}

void RemoveStaleOwnLocks(const std::string &folder) {
  std::error_code ec;
  // An empty folder name means the current directory.
  for (const auto &entry : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
    const std::string name = entry.path().filename().string();
    // Only real directories are swept as fill folders, never links; the continue keeps them from
    // being tested as locks as well.
    if (IsFillFolderName(name) && entry.is_directory(ec) && !entry.is_symlink(ec)) {
      if (IsStaleFillFolder(entry.path())) fs::remove_all(entry.path(), ec);
      continue;
    }
    if (name.rfind(kLockPrefix, 0) != 0 || name.back() != '#') continue;
    TOfficeLock lock;
    if (!ReadOfficeLock(entry.path().string(), lock) || !IsStaleOwnLock(lock)) continue;
    // Cuts the prefix and the trailing '#': .~lock.x.ods# names x.ods.
    const std::string locked = name.substr(kLockPrefix.size(), name.size() - kLockPrefix.size() - 1);
    // Only the program's own temporary workbooks are deleted along with their lock; any other
    // locked file stays.
    if (IsTemporaryWorkbookName(locked)) fs::remove(entry.path().parent_path() / locked, ec);
    fs::remove(entry.path(), ec);
  }
}

void RefuseWorkbookOpenElsewhere(const std::string &path) {
  const std::string lockPath = OfficeLockPath(path);
  TOfficeLock lock;
  if (!ReadOfficeLock(lockPath, lock)) return;
  // A lock the program's own killed office left is removed, and the export goes ahead.
  if (IsStaleOwnLock(lock)) {
    std::error_code ec;
    fs::remove(lockPath, ec);
    return;
  }
  // The user field is preferred, the author field the fallback; each part of the message is added
  // only when its field is not empty.
  const std::string who = lock.User.empty() ? lock.Author : lock.User;
  std::string by;
  if (!who.empty()) by += " by " + who;
  if (!lock.Host.empty()) by += " on " + lock.Host;
  if (!lock.Since.empty()) by += " since " + lock.Since;
  throw EUserError("The workbook " + path + " is open in LibreOffice" + by +
                   ". Close it there and export again; if it is not open anywhere, delete its lock file " + lockPath +
                   ".");
}
