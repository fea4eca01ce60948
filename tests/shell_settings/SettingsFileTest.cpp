// The settings file: defaults, value rules, what a write leaves, editions.
#include "AsOrdinaryUser.h"
#include "EUserError.h"
#include "ProgramFolder.h"
#include "StuckOnFifo.h"
#include "TScriptedPrompts.h"
#include "TestSession.h"
#include "uEdition.h"
#include "uSettings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace {
// Each test gets its own fresh temporary folder, and FPath names the main edition's settings file
// inside it.
class TSettingsFile : public ::testing::Test {
protected:
  TSettingsFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tallymere-ini-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in the buffer it is given, so a writable copy of the pattern is
    // passed.
    FDir = mkdtemp(pattern.data());
    FPath = FDir + "/OrvantaSettings.ini";
  }
  // The program folder is reset so that a folder set by one test does not carry into the next.
  // Every FIFO, link and file made by the test goes with the folder.
  ~TSettingsFile() override {
    SetProgramFolder("");
    std::filesystem::remove_all(FDir);
  }
  // The file is written in binary and truncated, so each call replaces it, and "\r\n" reaches the
  // disk unchanged.
  void Put(const std::string &text) { std::ofstream(FPath, std::ios::binary) << text; }
  std::string Text() const {
    std::ifstream in(FPath, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The search restarts one past each hit, so overlapping matches count: "aa" in "aaa" gives 2.
  size_t Count(const std::string &what) const {
    size_t n = 0;
    const std::string text = Text();
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  std::string FDir, FPath;
};
} // namespace

// A missing file yields every default, and reading it leaves no file behind.
TEST_F(TSettingsFile, NoFileGivesTheDefaultsAndReadingCreatesNone) {
  TWizardSettings w = ReadWizardSettings(FPath);
  EXPECT_EQ(w.OddLbls, "ABCDEF");
  EXPECT_EQ(w.EvenLbls, "ABCDEF");
  EXPECT_TRUE(w.SoundOn);
  EXPECT_EQ(w.AMThreshold, 22.0);
  EXPECT_EQ(w.RMThreshold, 70.0);
  EXPECT_EQ(w.PageWidth, 8.5);
  EXPECT_FALSE(w.PrintScan);
  EXPECT_TRUE(w.SumOverall && w.StdOverall && w.StdCorrect);
  TScanSettings s = ReadScanSettings(FPath);
  EXPECT_EQ(s.DPI, "200");
  EXPECT_EQ(s.UISet, 4);
  EXPECT_EQ(s.Pages, "-1");
  EXPECT_TRUE(s.Deskew);
  EXPECT_FALSE(std::filesystem::exists(FPath));
}

TEST_F(TSettingsFile, ValuesThatCannotBeReadFallBackToTheirDefaults) {
  // Key names match in any case, and section names do too ("[main]"). Spaces around keys and
  // values are trimmed, so "RMThreshold =  65.5  " reads as 65.5. A line ending in a bare "\n" is
  // still read.
  Put("[Other]\r\nAMThreshold=5\r\n"
      "[main]\r\n"
      "amthreshold=abc\r\n"
      "RMThreshold =  65.5  \r\n"
      "PageWidth=\r\n"
      "SoundOn=yes\r\n"
      "PrintScan=-2\r\n"
      "StdOverall=0\r\n"
      "UISet=2.5\r\n"
      "Deskew=0\n"
      "OddLbls= ABC\r\n"
      "; SumOverall=0\r\n");
  TWizardSettings w = ReadWizardSettings(FPath);
  EXPECT_EQ(w.AMThreshold, 22.0); // not a number, and the other section's value does not count
  EXPECT_EQ(w.RMThreshold, 65.5);
  EXPECT_EQ(w.PageWidth, 8.5);
  EXPECT_TRUE(w.SoundOn);   // not an integer
  // The value -2 is an integer other than 0, so it reads as true.
  EXPECT_TRUE(w.PrintScan); // any integer but 0
  EXPECT_FALSE(w.StdOverall);
  EXPECT_TRUE(w.SumOverall); // a comment is no key
  EXPECT_EQ(w.OddLbls, "ABC");
  // The value 2.5 is no integer, so UISet keeps its default of 4.
  TScanSettings s = ReadScanSettings(FPath);
  EXPECT_EQ(s.UISet, 4);
  EXPECT_FALSE(s.Deskew);
}

TEST_F(TSettingsFile, WritingPutsEachKeyOnceWithItsLastValueAndKeepsTheRest) {
  // The Main section already holds a stray DPI key, which must survive the wizard's writes
  // untouched.
  Put("; kept\r\n[Scanner]\r\nDPI=300\r\n\r\n[Main]\r\nDPI=100\r\nAMThreshold=30\r\n");
  TWizardSettings w;
  w.AMThreshold = 40;
  WriteWizardSettings(FPath, w);
  w.AMThreshold = 25.25; // changed twice before the wizard closes
  // Surrounding spaces are trimmed on write, so "  33004 " is stored as "33004".
  w.LastForm = "  33004 ";
  w.SoundOn = false;
  WriteWizardSettings(FPath, w);
  // The second write replaces the first write's lines instead of adding to them, so each key
  // appears once.
  EXPECT_EQ(Count("AMThreshold="), 1u);
  EXPECT_EQ(Count("SoundOn="), 1u);
  EXPECT_NE(Text().find("AMThreshold=25.25\r\n"), std::string::npos);
  EXPECT_NE(Text().find("LastForm=33004\r\n"), std::string::npos);
  EXPECT_NE(Text().find("SoundOn=0\r\n"), std::string::npos);
  EXPECT_NE(Text().find("PageWidth=8.5\r\n"), std::string::npos);
  // A match at position 0 with rfind is a starts-with test. Everything that came before the wizard
  // keys stays in its place and order.
  EXPECT_EQ(Text().rfind("; kept\r\n[Scanner]\r\nDPI=300\r\n\r\n[Main]\r\nDPI=100\r\n", 0), 0u);
  TWizardSettings back = ReadWizardSettings(FPath);
  EXPECT_EQ(back.AMThreshold, 25.25);
  EXPECT_FALSE(back.SoundOn);
  // Scan settings are read from the Main section, so DPI=100 there wins over the Scanner section's
  // 300.
  EXPECT_EQ(ReadScanSettings(FPath).DPI, "100");
}

TEST_F(TSettingsFile, ANewFileListsTheWizardKeysInWritingOrder) {
  WriteWizardSettings(FPath, TWizardSettings());
  // A new file holds one header and 16 keys in a fixed order with "\r\n" line ends. Numbers have
  // no trailing zeros (22, not 22.0), and switches are written as 1 or 0.
  EXPECT_EQ(Text(), "[Main]\r\nOddLbls=ABCDEF\r\nEvenLbls=ABCDEF\r\nLastForm=\r\nSumOverall=1\r\nStdOverall=1\r\n"
                    "StdCorrect=1\r\nImageFile=\r\nNameFile=\r\nSoundOn=1\r\nUseNames=0\r\nLastDir=\r\nPrintScan=0\r\n"
                    "PrintScanTo=\r\nAMThreshold=22\r\nRMThreshold=70\r\nPageWidth=8.5\r\n");
}

// DecideSounds finds no sound file in FDir and turns SoundOn off. Writing that state stores
// SoundOn=0, not the ticked checkbox.
TEST_F(TSettingsFile, AMissingSoundFileIsRememberedAsSoundsOff) {
  TScriptedPrompts prompts;
  TSilentSound sound;
  TestSession session(prompts, sound);
  session.SoundOn = true;     // the checkbox was ticked
  session.DecideSounds(FDir); // but no GoodScan.wav beside the program
  TWizardSettings w;
  w.SoundOn = session.SoundOn;
  WriteWizardSettings(FPath, w);
  EXPECT_FALSE(ReadWizardSettings(FPath).SoundOn);
  EXPECT_NE(Text().find("SoundOn=0\r\n"), std::string::npos);
}

TEST_F(TSettingsFile, LineBreaksInAValueCannotAddKeys) {
  TWizardSettings w;
  // A value carrying "\r\n" must not start a line of its own, which would give AMThreshold the
  // value 1.
  w.LastDir = "/a\r\nAMThreshold=1";
  WriteWizardSettings(FPath, w);
  EXPECT_EQ(ReadWizardSettings(FPath).AMThreshold, 22.0);
  WriteLastDir(FPath, "/exports");
  EXPECT_EQ(ReadWizardSettings(FPath).LastDir, "/exports");
  // There are 16 equals signs, one for each wizard key a new file lists, so no smuggled key line
  // is left.
  EXPECT_EQ(Count("="), 16u);
}

TEST_F(TSettingsFile, ScanningKeysRoundTrip) {
  TScanSettings s;
  // The comma operator chains the assignments. The values are kept as text, so "-300" comes back
  // exactly.
  s.Pages = "12", s.Bright = "-300", s.DPI = "300", s.Deskew = false, s.UISet = 1;
  WriteScanSettings(FPath, s);
  TScanSettings back = ReadScanSettings(FPath);
  EXPECT_EQ(back.Pages, "12");
  EXPECT_EQ(back.Bright, "-300");
  EXPECT_EQ(back.DPI, "300");
  EXPECT_FALSE(back.Deskew);
  EXPECT_EQ(back.UISet, 1);
  // Deskew and UISet are written next to each other in that order.
  EXPECT_NE(Text().find("Deskew=0\r\nUISet=1\r\n"), std::string::npos);
}

TEST_F(TSettingsFile, AFileThatCannotBeWrittenIsReported) {
  const std::string path = FDir + "/missing/OrvantaSettings.ini";
  try {
    WriteLastDir(path, "/x");
    FAIL() << "no error";
  } catch (const EUserError &e) {
    // The message names both the file and the first folder on its path that does not exist.
    EXPECT_EQ(std::string(e.what()),
              "Cannot write the file \"" + path + "\": the folder \"" + FDir + "/missing\" does not exist.");
  }
}

TEST_F(TSettingsFile, TheAlternateEditionNeverTouchesTheMainFile) {
  // With the program folder set, SettingsFilePath(false) resolves to the other edition's file in
  // FDir.
  SetProgramFolder(FDir);
  Put("[Main]\r\nAMThreshold=33\r\n");
  const auto before = std::filesystem::last_write_time(FPath);
  const std::string alternate = SettingsFilePath(false);
  EXPECT_EQ(alternate, FDir + "/BrightfoldSettings.ini");
  EXPECT_EQ(ReadWizardSettings(alternate).AMThreshold, 22.0);
  WriteWizardSettings(alternate, TWizardSettings());
  EXPECT_TRUE(std::filesystem::exists(alternate));
  // An unchanged write time, together with the unchanged text, shows the main file was never
  // opened for writing.
  EXPECT_EQ(std::filesystem::last_write_time(FPath), before);
  EXPECT_EQ(Text(), "[Main]\r\nAMThreshold=33\r\n");
  // This test program's name lacks the edition token.
  EXPECT_EQ(SettingsPath(), alternate);
}

TEST_F(TSettingsFile, AFileThatCannotBeReadIsNeverWrittenOver) {
  const std::string kept = "[Main]\r\nAMThreshold=30\r\nNameFile=/class/names.txt\r\n";
  Put(kept);
  // The folder is fully open so that only the file's own permissions stand in the way.
  std::filesystem::permissions(FDir, std::filesystem::perms::all);
  std::filesystem::permissions(FPath, std::filesystem::perms::none);
  AsOrdinaryUser([&] {
    // A read that fails gives the defaults, and a write then refuses rather than replace content
    // it could not read.
    EXPECT_EQ(ReadWizardSettings(FPath).AMThreshold, 22.0); // unreadable: the defaults, no message
    try {
      WriteLastDir(FPath, "/exports");
      ADD_FAILURE() << "written over";
    } catch (const EUserError &e) {
      EXPECT_NE(std::string(e.what()).find(FPath), std::string::npos) << e.what();
    }
  });
  // Read permission is given back only so that Text can compare the content.
  std::filesystem::permissions(FPath, std::filesystem::perms::owner_read);
  EXPECT_EQ(Text(), kept);
}

// A FIFO or a runaway file in the settings file's place: the defaults come
// at once, and writing refuses with the reason instead of replacing it.
TEST_F(TSettingsFile, AFifoOrAnOversizedFileGivesTheDefaultsAndIsNeverWrittenOver) {
  MakeFifo(FPath);
  // Reading must not block on a FIFO that has no writer. Both readers give their defaults at once.
  EXPECT_TRUE(ReturnsPromptly(FPath, [&] {
    EXPECT_EQ(ReadWizardSettings(FPath).AMThreshold, 22.0);
    EXPECT_EQ(ReadScanSettings(FPath).DPI, "200");
  }));
  try {
    WriteLastDir(FPath, "/exports");
    ADD_FAILURE() << "written over";
  } catch (const EUserError &e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot write the settings file \"" + FPath +
                  "\": it could not be read (it is not an ordinary file) and was left as it is.");
  }
  EXPECT_TRUE(std::filesystem::is_fifo(FPath));
  std::filesystem::remove(FPath);

  // One MiB of "x" plus the header goes over the cap, so reading gives the defaults and writing is
  // refused.
  const std::string big = "[Main]\r\nAMThreshold=30\r\nLastDir=" + std::string(1024 * 1024, 'x') + "\r\n";
  Put(big);
  EXPECT_EQ(ReadWizardSettings(FPath).AMThreshold, 22.0);
  try {
    WriteLastDir(FPath, "/exports");
    ADD_FAILURE() << "written over";
  } catch (const EUserError &e) {
    EXPECT_NE(std::string(e.what()).find("it is larger than 1 MB"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Text(), big);
  // The header is 24 bytes and the comment is 1048476, for 1048500 in all. That is 76 bytes under
  // 1048576, so the key is still read.
  Put("[Main]\r\nAMThreshold=30\r\n" + std::string(1024 * 1024 - 100, ';')); // a comment, within the cap
  EXPECT_EQ(ReadWizardSettings(FPath).AMThreshold, 30.0);
}

TEST_F(TSettingsFile, AReadOnlyFileIsReportedAndKeptAsItIs) {
  Put("[Main]\r\nLastDir=/old\r\n");
  std::filesystem::permissions(FPath, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  try {
    WriteLastDir(FPath, "/new");
    FAIL() << "no error";
  } catch (const EUserError &e) {
    // The system's own reason is quoted in the user's language, and the file's permissions are not
    // changed to get the write through.
    EXPECT_EQ(std::string(e.what()),
              "Cannot write the settings file \"" + FPath + "\": " + std::strerror(EACCES) + ".");
  }
  EXPECT_EQ(Text(), "[Main]\r\nLastDir=/old\r\n");
  EXPECT_EQ(std::filesystem::status(FPath).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
}

TEST_F(TSettingsFile, ALinkIsWrittenThroughToItsTarget) {
  std::filesystem::create_directory(FDir + "/shared");
  const std::string target = FDir + "/shared/school.ini";
  std::ofstream(target, std::ios::binary) << "[Main]\r\nLastDir=/old\r\n";
  std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // The link is relative, so it is resolved from FPath's folder into "shared".
  std::filesystem::create_symlink("shared/school.ini", FPath);
  WriteLastDir(FPath, "/new");
  EXPECT_TRUE(std::filesystem::is_symlink(FPath));
  EXPECT_EQ(Text(), "[Main]\r\nLastDir=/new\r\n");
  EXPECT_EQ(std::filesystem::status(target).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // Exactly one entry remains in the target's folder, which is the target itself.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FDir + "/shared"), {}), 1); // no temporary left
}

TEST_F(TSettingsFile, NumbersThatCannotSteerRecognitionGiveTheDefaults) {
  // Values that are not finite are refused, as are page widths outside the usable range. Here 3.9
  // and 17.5 both fail, while 4 passes.
  const std::pair<const char *, const char *> cases[] = {
      {"AMThreshold", "nan"}, {"AMThreshold", "inf"}, {"RMThreshold", "-inf"},
      {"RMThreshold", "NAN"}, {"PageWidth", "nan"},   {"PageWidth", "1e308"},
      {"PageWidth", "3.9"},   {"PageWidth", "17.5"},  {"PageWidth", "0"}};
  for (auto [key, value] : cases) {
    // Each case rewrites the whole file, so only one key is unusual at a time, and all three are
    // checked for their defaults.
    Put(std::string("[Main]\r\n") + key + "=" + value + "\r\n");
    const TWizardSettings w = ReadWizardSettings(FPath);
    EXPECT_EQ(w.AMThreshold, 22.0) << key << "=" << value;
    EXPECT_EQ(w.RMThreshold, 70.0) << key << "=" << value;
    EXPECT_EQ(w.PageWidth, 8.5) << key << "=" << value;
  }
  Put("[Main]\r\nPageWidth=4\r\nAMThreshold=0\r\n"); // the edges of what is usable stay
  EXPECT_EQ(ReadWizardSettings(FPath).PageWidth, 4.0);
  EXPECT_EQ(ReadWizardSettings(FPath).AMThreshold, 0.0);
}

TEST_F(TSettingsFile, ReviewThresholdsAreReadFromTheirSectionWithThePoint) {
  const TDoubtRules d;
  // Only the Review section counts, so Main's LightFrom=1 is ignored. ErasedGap=101 is refused as
  // no percentage, and StandOut is left out to show that an absent key keeps its default.
  Put("[Main]\r\nLightFrom=1\r\n[Review]\r\nLightFrom=7.5\r\nFaintMargin=abc\r\nErasedGap=101\r\nCloseGap=12\r\n"
      "SolidFrom=7,5\r\n");
  const TDoubtRules r = ReadDoubtRules(FPath);
  EXPECT_EQ(r.LightFrom, 7.5);
  EXPECT_EQ(r.FaintMargin, d.FaintMargin); // not a number
  EXPECT_EQ(r.ErasedGap, d.ErasedGap);     // no percentage
  EXPECT_EQ(r.CloseGap, 12.0);
  EXPECT_EQ(r.SolidFrom, d.SolidFrom); // a decimal comma is no number here
  EXPECT_EQ(r.StandOut, d.StandOut);
  // The same review rules also reach the wizard settings through their Review member.
  EXPECT_EQ(ReadWizardSettings(FPath).Review.LightFrom, 7.5);
  Put("");
  EXPECT_EQ(ReadDoubtRules(FPath).LightFrom, d.LightFrom);
}
