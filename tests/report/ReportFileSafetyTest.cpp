// Report files replace an existing file only when the new one is complete:
// a full disk in the middle of a report leaves the old file whole, says so,
// and leaves no pieces beside it.
#include "EUserError.h"
#include "FileSizeLimit.h"
#include "ReportFiles.h"
#include "SafeFile.h"

#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
// Reads the whole file as bytes; a file that cannot be opened reads as an empty string.
std::string Read(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Forty pages of text and boxes: tens of kilobytes in every format.
TReportDoc LongDoc() {
  TReportDoc doc(8.5, 11);
  // Forty pages of forty rows give 1600 texts and 1600 frames, past the 4096-byte limit set below
  // in every format.
  for (int p = 0; p < 40; ++p) {
    TReportPage &page = doc.NewPage();
    for (int row = 0; row < 40; ++row) {
      page.Text(0.3, 1 + row * 0.2, "Student " + std::to_string(p * 100 + row) + " scored " + std::to_string(row),
                {"Arial", 10});
      page.FrameRect(0.25, 0.9 + row * 0.2, 4.25, 1.1 + row * 0.2, TPen{});
    }
  }
  return doc;
}
} // namespace

TEST(ReportFileSafety, AFullDiskKeepsTheOldReportAndSaysWhy) {
  const TReportDoc doc = LongDoc();
  // Each format gets its own temporary folder, so the listing below sees only that format's files.
  for (const char *ext : {".pdf", ".html", ".xlsx", ".rtf"}) {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QString("report") + ext).toStdString();
    std::ofstream(path, std::ios::binary) << "the teacher's earlier report";
    try {
      // The limit lives only inside the try block, and writes beyond 4096 bytes are expected to
      // fail with ENOSPC; once it is destroyed, the retry at the end of the loop has room.
      TFileSizeLimit limit(4096);
      WriteReportFile(doc, path);
      ADD_FAILURE() << ext << " was reported as written";
    } catch (const EUserError &e) {
      EXPECT_NE(std::string(e.what()).find("Cannot write the file \"" + path + "\": "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(std::strerror(ENOSPC)), std::string::npos) << e.what();
    }
    // The earlier contents, written before the attempt, must survive byte for byte.
    EXPECT_EQ(Read(path), "the teacher's earlier report") << ext;
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(dir.path().toStdString()))
      names.push_back(entry.path().filename().string());
    // Only the original name may remain: no temporary or partial file beside it.
    EXPECT_EQ(names, std::vector<std::string>{"report" + std::string(ext)}) << ext;
    // With room, the same report replaces the old one.
    WriteReportFile(doc, path);
    // A file above 4096 bytes shows that the limit has gone and that the whole report replaced the
    // old text.
    EXPECT_GT(fs::file_size(path), 4096u) << ext;
  }
}

TEST(ReportFileSafety, AMissingFolderOrAnOddTargetIsNamedBeforeAnythingIsWritten) {
  QTemporaryDir dir;
  const std::string link = dir.filePath("link.pdf").toStdString();
  // The link points at a file that does not exist, so following it would create elsewhere.pdf.
  fs::create_symlink(dir.filePath("elsewhere.pdf").toStdString(), link);
  const std::string fifo = dir.filePath("pipe.html").toStdString();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct {
    std::string Path, Reason;
  } cases[] = {{"/nonexistent-folder/r.pdf", "the folder \"/nonexistent-folder\" does not exist"},
               {"/nonexistent-folder/r.rtf", "the folder \"/nonexistent-folder\" does not exist"},
               {"/nonexistent-folder/r.xlsx", "the folder \"/nonexistent-folder\" does not exist"},
               {fifo, "it is not an ordinary file"},
               {link, "it is a symbolic link"}};
  for (const auto &c : cases) {
    try {
      // Each case must be refused as the file is opened, with an empty second argument.
      OpenReportFile(c.Path, {});
      ADD_FAILURE() << c.Path << " was opened";
    } catch (const EUserError &e) {
      // The whole message is fixed: the quoted path, a colon, the reason and a closing full stop.
      EXPECT_EQ(std::string(e.what()), "Cannot write the file \"" + c.Path + "\": " + c.Reason + ".");
    }
  }
  // The refused link left its target uncreated.
  EXPECT_FALSE(fs::exists(dir.filePath("elsewhere.pdf").toStdString()));
}
