// Files are replaced whole or not at all.
#include "SafeFile.h"
#include "AsOrdinaryUser.h"
#include "EUserError.h"
#include "FileSizeLimit.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
// The whole file as bytes, copied through the stream buffer so that no newline translation takes
// place.
std::string Read(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Creates or truncates the file and writes the bytes as given.
void Put(const std::string &path, const std::string &bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The folder's names, apart from the ones given.
std::vector<std::string> Names(const fs::path &folder) {
  // All entries are listed and sorted, so the comparisons below do not depend on directory order.
  std::vector<std::string> names;
  for (const auto &e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

} // namespace

TEST(SafeFile, ReplacesWholeKeepsPermissionsAndLeavesNoTemporary) {
  TempFolder dir;
  const std::string target = dir / "out.txt";
  Put(target, "old");
  ::chmod(target.c_str(), 0640);
  // A file already sits at the most obvious temporary name, so the write must pick a name of its
  // own and leave this file untouched.
  Put(dir / "out.txt.tmp", "a user's own file");
  WriteFileSafely(target, "new contents");
  EXPECT_EQ(Read(target), "new contents");
  struct stat st {};
  ::stat(target.c_str(), &st);
  // The replaced file keeps the 0640 mode of the file it replaced.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // A new file gets the usual permissions, not the temporary file's 0600.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  WriteFileSafely(dir / "new.txt", "x");
  ::stat((dir / "new.txt").c_str(), &st);
  // Setting the umask and restoring it at once reads the current mask; with a mask of 022 this
  // expects 0644.
  EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
  // Removed so that the name check below sees only the two files that were there before.
  fs::remove(dir / "new.txt");
  EXPECT_EQ(Read(dir / "out.txt.tmp"), "a user's own file");
  // Nothing is left behind by the write.
  EXPECT_EQ(Names(dir.Path), (std::vector<std::string>{"out.txt", "out.txt.tmp"}));
}

TEST(SafeFile, AFullDiskKeepsTheOldFileAndSaysSo) {
  TempFolder dir;
  const std::string target = dir / "grades.txt";
  Put(target, "the good file");
  try {
    // The limit lives inside the try block, so it is lifted before the file is read back below;
    // the EFBIG it causes must reach the user as the system's text for a full disk.
    TFileSizeLimit limit(4096);
    WriteFileSafely(target, std::string(100000, 'x'));
    FAIL() << "no error";
  } catch (const EUserError &e) {
    // The system's reason, in the user's language.
    EXPECT_NE(std::string(e.what()).find("Cannot write the file \"" + target + "\": " + std::strerror(ENOSPC)),
              std::string::npos)
        << e.what();
  }
  // The old contents survive, and the partly written temporary is gone.
  EXPECT_EQ(Read(target), "the good file");
  EXPECT_EQ(Names(dir.Path), std::vector<std::string>{"grades.txt"});
}

TEST(SafeFile, AnAbandonedWriteLeavesTheOldFile) {
  TempFolder dir;
  const std::string target = dir / "a.txt";
  Put(target, "old");
  {
    // Destroying a TSafeFile without Commit throws away what was written.
    TSafeFile file(target);
    file.Write("half of it");
  }
  EXPECT_EQ(Read(target), "old");
  EXPECT_EQ(Names(dir.Path), std::vector<std::string>{"a.txt"});
}

// An office suite writes the temporary file by name, replacing it, and
// picks the file type from its extension.
TEST(SafeFile, AFileALibraryPutInPlaceOfTheTemporaryIsCommitted) {
  TempFolder dir;
  const std::string target = dir / "book.xls";
  Put(target, "old");
  TSafeFile file(target);
  // The temporary keeps the target's extension.
  EXPECT_EQ(fs::path(file.TemporaryPath()).extension(), ".xls");
  Put(dir / "other", "written by name");
  // Renaming over the temporary puts a different file at its path; Commit must move whatever is at
  // that path into place.
  fs::rename(dir / "other", file.TemporaryPath());
  file.Commit();
  EXPECT_EQ(Read(target), "written by name");
  EXPECT_EQ(Names(dir.Path), std::vector<std::string>{"book.xls"});
}

TEST(SafeFile, RefusesTargetsThatAreNotPlainFiles) {
  TempFolder dir;
  fs::create_directory(dir / "folder");
  Put(dir / "real", "kept");
  fs::create_symlink(dir / "real", dir / "link");
  ::mkfifo((dir / "fifo").c_str(), 0666);
  // Each target is refused, and the message must carry the given reason.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/dev/full", "it is not an ordinary file"}, {dir / "fifo", "it is not an ordinary file"},
      {dir / "link", "it is a symbolic link"},     {dir / "folder", "it is a folder"},
      {dir / "missing/x.txt", "does not exist"},
  };
  for (const auto &[target, reason] : cases) {
    try {
      WriteFileSafely(target, "x");
      ADD_FAILURE() << target;
    } catch (const EUserError &e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
  // The link is neither followed nor replaced: its target keeps its contents and the link stays a
  // link.
  EXPECT_EQ(Read(dir / "real"), "kept");
  EXPECT_TRUE(fs::is_symlink(dir / "link"));
}

TEST(SafeFile, AReadOnlyFolderIsNamed) {
  TempFolder dir;
  fs::create_directory(dir / "ro");
  // The test folder is opened to everyone so that the ordinary user can reach the subfolder; ro
  // may be read and searched but not written by anyone.
  fs::permissions(dir.Path, fs::perms::all);
  fs::permissions(dir / "ro",
                  fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
  // As root the folder's permissions would not bind, so the write runs as the ordinary user.
  AsOrdinaryUser([&] {
    try {
      WriteFileSafely(dir / "ro/x.txt", "x");
      ADD_FAILURE();
    } catch (const EUserError &e) {
      EXPECT_NE(std::string(e.what()).find("cannot be written to"), std::string::npos) << e.what();
    }
  });
}
