// Small files are read only when they are ordinary files of a sane size, and
// reading never waits on a FIFO.
#include "RegularFile.h"
#include "StuckOnFifo.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
// The reason a read was refused, or "read" with the bytes when it was not.
std::string Outcome(const std::string &path, size_t limit) {
  try {
    return "read " + ReadRegularFile(path, limit);
  } catch (const EFileReadError &e) {
    EXPECT_EQ(std::string(e.what()), "Cannot read the file \"" + path + "\": " + e.Reason() + ".");
    return e.Reason();
  }
}
} // namespace

TEST(RegularFile, ReadsOrdinaryFilesUpToTheLimitAndRefusesEverythingElse) {
  TempFolder dir;
  std::ofstream(dir / "ten", std::ios::binary) << "0123456789";
  std::ofstream(dir / "eleven", std::ios::binary) << "0123456789A";
  fs::create_symlink("ten", dir / "link");
  fs::create_directory(dir / "folder");
  const struct {
    std::string Path, Outcome;
  } cases[] = {
      {dir / "ten", "read 0123456789"},
      {dir / "link", "read 0123456789"}, // a link reads its target
      {dir / "eleven", "it is larger than 10 bytes"},
      {dir / "folder", "it is a folder"},
      {"/dev/zero", "it is not an ordinary file"}, // would never end
      {dir / "missing", std::strerror(ENOENT)},
  };
  for (const auto &c : cases) EXPECT_EQ(Outcome(c.Path, 10), c.Outcome) << c.Path;
  try {
    ReadRegularFile(dir / "missing", 10);
  } catch (const EFileReadError &e) {
    EXPECT_EQ(e.Error(), ENOENT); // a missing file can be told from a refused one
  }
}

TEST(RegularFile, AFifoIsRefusedWithoutWaitingForAWriter) {
  TempFolder dir;
  MakeFifo(dir / "fifo");
  EXPECT_TRUE(
      ReturnsPromptly(dir / "fifo", [&] { EXPECT_EQ(Outcome(dir / "fifo", 1024), "it is not an ordinary file"); }));
}
