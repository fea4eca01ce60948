#include "EUserError.h"
#include "FileSizeLimit.h"
#include "TempDb.h"
#include "uHexLines.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(HexLines, StringToHexWritesTwoUpperCaseDigitsPerByte) {
  EXPECT_EQ(StringToHex(""), "");
  EXPECT_EQ(StringToHex("<PROFILES>"), "3C50524F46494C45533E");
  EXPECT_EQ(StringToHex(std::string("\x00\x0a\xff\xe9", 4)), "000AFFE9");
}

TEST(HexLines, HexToStringDecodesUpToCountAndFillsWithZeros) {
  struct {
    const char *Text;
    int Count;
    std::string Expected;
  } cases[] = {
      {"414243", 3, "ABC"},
      {"616263", 3, "abc"},
      {"6a6B", 2, "jk"},                      // either case
      {"414243", 2, "AB"},                    // count limits
      {"4142", 4, std::string("AB\0\0", 4)},  // always count characters
      {"41G243", 3, std::string("A\0\0", 3)}, // stops at the first pair that is not hex
      {"4 4243", 3, std::string("\0\0\0", 3)},
      {"414", 1, "A"}, // an odd digit at the end is not used
      {"", 0, ""},
      {"41", -1, ""},
  };
  for (const auto &c : cases) EXPECT_EQ(HexToString(c.Text, c.Count), c.Expected) << c.Text << " " << c.Count;
}

TEST(HexLines, AnyBytesSurviveTheRoundTrip) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  EXPECT_EQ(HexToString(StringToHex(all), 256), all);
}

TEST(HexLines, FileLinesSplitAtAnyBreakWithoutAnEmptyLastLine) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitFileLines("a\r\nb\r\n"), (V{"a", "b"}));
  EXPECT_EQ(SplitFileLines("a\nb\rc"), (V{"a", "b", "c"}));
  EXPECT_EQ(SplitFileLines("a\r\n\r\nb"), (V{"a", "", "b"}));
  EXPECT_EQ(SplitFileLines("\n\r"), (V{"", ""})); // LF then a lone CR
  EXPECT_EQ(SplitFileLines(""), V{});
}

TEST(HexLines, DecodedTextEndsEveryLineWithCrLf) {
  // The second line is not hex: it decodes to zero characters.
  EXPECT_EQ(DecodeHexText("3C413E\r\nzz41\r\n2020"), std::string("<A>\r\n\0\0\r\n  \r\n", 13));
}

TEST(HexLines, WrittenFilesReadBackLineForLine) {
  TTempFolder folder; // a name of its own: tests may run side by side
  const std::string path = folder.File("lines.pff");
  std::vector<std::string> lines{"<PROFILES>", "  <PFName>Caf\xE9 & \"A\"</PFName>", "", "</PROFILES>"};
  WriteHexFile(path, lines);
  std::string raw = ReadFileBytes(path);
  EXPECT_EQ(raw.substr(0, 22), "3C50524F46494C45533E\r\n");
  EXPECT_EQ(raw.substr(raw.size() - 2), "\r\n");
  EXPECT_EQ(ReadHexFileLines(path), lines);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

namespace {
std::string ErrorOf(const std::function<void()> &run) {
  try {
    run();
  } catch (const EUserError &e) {
    return e.what();
  }
  return "no error";
}
} // namespace

// An exchange file never replaces a device, a FIFO or a link, leaves a
// user's own NAME.tmp alone, and a full disk keeps the earlier file.
TEST(HexLines, WritingLeavesWhatIsNotItsOwnAlone) {
  namespace fs = std::filesystem;
  TTempFolder folder;
  const std::string good = folder.File("good.pff"), fifo = folder.File("fifo.pff"), link = folder.File("link.pff");
  std::ofstream(good, std::ios::binary) << "the earlier file";
  std::ofstream(good + ".tmp", std::ios::binary) << "a user's own file";
  ::mkfifo(fifo.c_str(), 0666);
  fs::create_symlink(good, link);

  EXPECT_NE(ErrorOf([&] { WriteHexFile(fifo, {"a"}); }).find("it is not an ordinary file"), std::string::npos);
  EXPECT_NE(ErrorOf([&] { WriteHexFile(link, {"a"}); }).find("it is a symbolic link"), std::string::npos);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_symlink(link));
  {
    TFileSizeLimit limit(1000);
    const std::string error = ErrorOf([&] { WriteHexFile(good, std::vector<std::string>(100, std::string(50, 'x'))); });
    EXPECT_NE(error.find("Cannot write the file \"" + good + "\": " + std::strerror(ENOSPC)), std::string::npos)
        << error;
  }
  EXPECT_EQ(ReadFileBytes(good), "the earlier file");
  WriteHexFile(good, {"new"});
  EXPECT_EQ(ReadFileBytes(good), "6E6577\r\n");
  EXPECT_EQ(ReadFileBytes(good + ".tmp"), "a user's own file");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 4);
}

TEST(HexLines, UnreadableAndUnwritableFilesGiveAClearError) {
  EXPECT_THROW(ReadHexFileText("/no/such/folder/x.pff"), EUserError);
  EXPECT_THROW(WriteHexFile("/no/such/folder/x.pff", {"a"}), EUserError);
}
