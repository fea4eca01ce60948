// The trace log: the switch rule, one flushed line per write, a fresh file
// per run, and silence without the switch.
#include "FileSizeLimit.h"
#include "ProgramFolder.h"
#include "StuckOnFifo.h"
#include "TraceLog.h"
#include "uLogFileOv.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {
class TraceLogFile : public ::testing::Test {
protected:
  void SetUp() override {
    FDir = fs::temp_directory_path() / ("tallymere-zlog-" + std::to_string(::getpid()));
    fs::create_directories(FDir);
    SetProgramFolder(FDir.string());
  }
  void TearDown() override {
    ZLogStop();
    SetProgramFolder("");
    fs::remove_all(FDir);
  }
  std::string LogPath() const { return (FDir / kZLogFileName).string(); }
  std::string LogText() const {
    std::ifstream in(LogPath(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path FDir;
};
} // namespace

TEST(IsTraceSwitch, AnyCaseWithOrWithoutOneLeadingCharacter) {
  const std::pair<const char *, bool> cases[] = {{"TRACE", true},    {"trace", true},  {"/trace", true},
                                                 {"-Trace", true},   {"xTRACE", true}, {"TRACEX", false},
                                                 {"--trace", false}, {"", false},      {"TRAC", false}};
  for (auto [arg, on] : cases) EXPECT_EQ(IsTraceSwitch(arg), on) << arg;
}

TEST_F(TraceLogFile, WritesTimeStampedLinesThroughTheTraceSeam) {
  ASSERT_TRUE(ZLogStart({"/trace", "ignored"}));
  TraceWrite("Start Clicked");
  // Flushed at once: readable while the log is still open.
  EXPECT_TRUE(std::regex_match(LogText(), std::regex("[^\r\n]+ : Start Clicked\r\n")));
  TraceWrite("Click Exit");
  ZLogStop();
  TraceWrite("after the end");
  EXPECT_TRUE(std::regex_match(LogText(), std::regex("[^\r\n]+ : Start Clicked\r\n[^\r\n]+ : Click Exit\r\n")))
      << LogText();
}

TEST_F(TraceLogFile, EachRunReplacesTheFileAndNoSwitchWritesNothing) {
  ASSERT_TRUE(ZLogStart({"TRACE"}));
  TraceWrite("first run");
  ZLogStop();
  ASSERT_TRUE(ZLogStart({"trace"}));
  TraceWrite("second run");
  ZLogStop();
  EXPECT_EQ(LogText().find("first run"), std::string::npos);
  EXPECT_NE(LogText().find("second run"), std::string::npos);
  fs::remove(LogPath());
  EXPECT_FALSE(ZLogStart({}));
  EXPECT_FALSE(ZLogStart({"GREEN", "TRACE"})); // only the first argument counts
  TraceWrite("dropped");
  EXPECT_FALSE(fs::exists(LogPath()));
  EXPECT_EQ(ZLog(), nullptr);
}

TEST_F(TraceLogFile, AFolderThatCannotHoldTheLogRaisesAFileError) {
  SetProgramFolder((FDir / "no" / "such").string());
  EXPECT_THROW(ZLogStart({"TRACE"}), EZLogError);
}

// A full disk: every write fails (here through a file size limit of nothing,
// as a full disk would). The first failure closes the log with one notice
// and the program goes on; later lines are dropped silently.
TEST_F(TraceLogFile, AFailedWriteStopsTracingWithOneNotice) {
  std::vector<std::string> notices;
  SetZLogFailureNotice([&](const std::string &message) { notices.push_back(message); });
  ASSERT_TRUE(ZLogStart({"TRACE"}));
  {
    TFileSizeLimit none(0);
    EXPECT_NO_THROW(TraceWrite("Start Clicked"));
    EXPECT_NO_THROW(TraceWrite("Click Exit"));
  }
  SetZLogFailureNotice(nullptr);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find(LogPath()), std::string::npos) << notices[0];
  // The system's reason, in the user's language.
  EXPECT_NE(notices[0].find(std::strerror(EFBIG)), std::string::npos) << notices[0];
  EXPECT_FALSE(TraceOn());
  EXPECT_EQ(ZLog(), nullptr);
}

// What stands in the log's place and is no ordinary file is refused at once,
// before any window, and left as it is: a FIFO (with or without a reader)
// would hold the program, a link would have its target emptied.
TEST_F(TraceLogFile, OnlyAnOrdinaryFileBecomesTheLog) {
  const fs::path kept = FDir / "kept.txt";
  std::ofstream(kept, std::ios::binary) << "keep me";
  const struct {
    const char *Name;
    std::function<void()> Make;
  } cases[] = {
      {"FIFO", [&] { MakeFifo(LogPath()); }},
      {"link to a device", [&] { fs::create_symlink("/dev/full", LogPath()); }},
      {"link to a file", [&] { fs::create_symlink(kept, LogPath()); }},
      {"folder", [&] { fs::create_directory(LogPath()); }},
  };
  for (const auto &c : cases) {
    c.Make();
    const auto type = fs::symlink_status(LogPath()).type();
    EXPECT_TRUE(ReturnsPromptly(LogPath(), [&] {
      try {
        ZLogStart({"TRACE"});
        ADD_FAILURE() << c.Name << " became the log";
      } catch (const EZLogError &e) {
        EXPECT_NE(std::string(e.what()).find(LogPath()), std::string::npos) << e.what();
      }
    })) << c.Name;
    EXPECT_EQ(ZLog(), nullptr) << c.Name;
    EXPECT_EQ(fs::symlink_status(LogPath()).type(), type) << c.Name;
    fs::remove(LogPath());
  }
  // A reader waiting on the FIFO changes nothing.
  MakeFifo(LogPath());
  const int reader = ::open(LogPath().c_str(), O_RDONLY | O_NONBLOCK);
  EXPECT_THROW(ZLogStart({"TRACE"}), EZLogError);
  ::close(reader);
  std::ostringstream still;
  still << std::ifstream(kept, std::ios::binary).rdbuf();
  EXPECT_EQ(still.str(), "keep me");
}
