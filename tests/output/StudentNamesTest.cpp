// The names file: reading it, the always zero-padded lookup key, the switch
// both pages share and the settings and profile hooks.
#include "EUserError.h"
#include "OutputFixture.h"
#include "StuckOnFifo.h"
#include "TraceLog.h"
#include "uNamesFile.h"
#include "uStudentNames.h"

#include <gtest/gtest.h>

namespace {
using TRows = std::vector<std::pair<std::string, std::string>>;

// Each case runs raw text through ParseNamesText and compares the ID and name pairs. CRLF, LF and
// a lone CR each end a line, and a last line without an ending still counts. A blank line gives an
// empty pair, and a line with no tab gives an empty name. Fields after the second tab are dropped,
// and an empty text gives no rows.
TEST(NamesFile, ReadsTabSeparatedLinesWhateverTheirEnds) {
  struct {
    const char *Text;
    TRows Rows;
  } cases[] = {
      {"1\tAnn\r\n2\tBo\r\n", {{"1", "Ann"}, {"2", "Bo"}}},
      {"1\tAnn\n2\tBo", {{"1", "Ann"}, {"2", "Bo"}}},
      {"1\tAnn\r2\tBo\r", {{"1", "Ann"}, {"2", "Bo"}}},
      {"1\tAnn\r\n\r\n2", {{"1", "Ann"}, {"", ""}, {"2", ""}}},        // every line is data
      {"\"1\"\tAnn \"A\"\textra\tmore\r\n", {{"\"1\"", "Ann \"A\""}}}, // quotes are ordinary characters
      {"", {}},
  };
  // The text is streamed after a failure so the failing case can be told apart.
  for (const auto &c : cases) EXPECT_EQ(ParseNamesText(c.Text), c.Rows) << c.Text;
}

// The load must replace what the table held rather than add to it. It must also cut a 50-character
// name to 40 and a 25-character ID to 20.
TEST(NamesFile, LoadReplacesTheTableAndCutsLongValues) {
  TExportSession f;
  // This row is absent from the file, so a count of 2 after the load shows the old contents were
  // dropped.
  f.AddName("99999", "Old Row");
  TTempDir dir;
  const std::string longName(50, 'N'), longId(25, '7');
  // The table is ordered by ID and '0' sorts before '7', so index 0 is the 00123 row and index 1
  // is the long-ID row.
  WriteBytes(dir.File("names.txt"), "00123\t" + longName + "\r\n" + longId + "\tZed\r\n");
  LoadNamesFile(f.S, dir.File("names.txt"));
  ASSERT_EQ(f.S.kbmNames.RecordCount(), 2);
  EXPECT_EQ(f.S.kbmNames.StringAt(0, "Name"), std::string(40, 'N'));
  EXPECT_EQ(f.S.kbmNames.StringAt(1, "ID"), std::string(20, '7'));
}

// Accented names survive whichever way the file was saved, and the cut at 40
// characters never splits one.
TEST(NamesFile, ReadsUtf8OrWindows1252AndCutsAtCharacters) {
  // With 39 one-byte characters, the 40th character is the first multi-byte one. A cut that
  // counted bytes would split it or drop it.
  const std::string a39(39, 'a');
  // The expected name is the stored UTF-8 form, after conversion and after the cut to 40
  // characters.
  struct Case {
    const char *name;
    std::string bytes, name40;
  } cases[] = {
      {"UTF-8", "00001\tJos\xC3\xA9 \xE2\x82\xAC\r\n", "Jos\xC3\xA9 \xE2\x82\xAC"},
      {"UTF-8 with a byte-order mark",
       "\xEF\xBB\xBF"
       "00001\tAnn\r\n",
       "Ann"},
      {"Windows-1252", "00001\tJos\xE9 \x80 \x93x\x94\r\n", "Jos\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"},
      {"UTF-8 cut after 40 characters", "00001\t" + a39 + "\xC3\xA9\xC3\xA9z\r\n", a39 + "\xC3\xA9"},
      {"Windows-1252 cut after 40 characters", "00001\t" + a39 + "\xE9\xE9z\r\n", a39 + "\xC3\xA9"},
  };
  // Each case gets a new session and folder, so no row from one case can reach the next.
  for (const auto &c : cases) {
    TExportSession f;
    TTempDir dir;
    WriteBytes(dir.File("names.txt"), c.bytes);
    LoadNamesFile(f.S, dir.File("names.txt"));
    ASSERT_EQ(f.S.kbmNames.RecordCount(), 1) << c.name;
    // In the byte-order-mark case this also shows that the mark does not stay in front of the
    // first ID.
    EXPECT_EQ(f.S.kbmNames.StringAt(0, "ID"), "00001") << c.name;
    // In both cut cases the 41st character and the trailing z are dropped. The Windows-1252 input
    // must come out as the same UTF-8 bytes as the UTF-8 input.
    EXPECT_EQ(f.S.kbmNames.StringAt(0, "Name"), c.name40) << c.name;
  }
}

// The table keeps IDs in order whatever order the file has; lines of one ID
// (also IDs that become one when cut to 20 characters) keep the file's
// order, and a lookup finds the first of them.
TEST(NamesFile, LinesOutOfOrderLoadInIdOrderKeepingRepeatsInFileOrder) {
  TExportSession f; // five ID digits
  TTempDir dir;
  const std::string cut(20, '7');
  // The file holds IDs out of order, a blank line, three lines for 00001, and two 21-character IDs
  // whose first 20 characters match. After the cut those two share one ID.
  WriteBytes(dir.File("names.txt"), "00003\tCy\r\n00001\tAnn\r\n" + cut + "X\tLong X\r\n00002\tBo\r\n\r\n" +
                                        "00001\tAnn Again\r\n" + cut + "A\tLong A\r\n00001\tAnn Third\r\n");
  LoadNamesFile(f.S, dir.File("names.txt"));
  TRows rows;
  for (int i = 0; i < f.S.kbmNames.RecordCount(); ++i)
    rows.emplace_back(f.S.kbmNames.StringAt(i, "ID"), f.S.kbmNames.StringAt(i, "Name"));
  // The blank line's empty ID sorts first, and the 00001 lines stay in file order. The two cut IDs
  // keep file order X before A, so rows that share an ID are never reordered by the rest of their
  // original ID or by name.
  EXPECT_EQ(rows, (TRows{{"", ""},
                         {"00001", "Ann"},
                         {"00001", "Ann Again"},
                         {"00001", "Ann Third"},
                         {"00002", "Bo"},
                         {"00003", "Cy"},
                         {cut, "Long X"},
                         {cut, "Long A"}}));
  // After loading, the table's current record number is 0.
  EXPECT_EQ(f.S.kbmNames.RecNo(), 0);
  // Lookups return names only while this switch is on.
  f.S.UseNamesFile = true;
  // ID 1 pads to 00001 and gets the first of its three lines. ID 0 pads to 00000, which does not
  // match the empty-ID row. IDs 4 and 99999 have no row.
  const std::pair<int64_t, const char *> lookups[] = {{1, "Ann"}, {2, "Bo"}, {3, "Cy"}, {0, ""}, {4, ""}, {99999, ""}};
  for (const auto &[id, name] : lookups) EXPECT_EQ(f.S.StudentName(id), name) << id;
}

// A path that cannot be read throws EUserError, and it still empties the table. Names from before
// a failed load are never left mixed in.
TEST(NamesFile, AFileThatCannotBeReadLeavesTheTableEmpty) {
  TExportSession f;
  f.AddName("00001", "Kept?");
  TTempDir dir;
  EXPECT_THROW(LoadNamesFile(f.S, dir.File("missing.txt")), EUserError);
  EXPECT_EQ(f.S.kbmNames.RecordCount(), 0);
  // A folder passed as the path is refused the same way.
  EXPECT_THROW(LoadNamesFile(f.S, dir.Path.string()), EUserError); // a folder
}

// A FIFO would hold the program until something writes to it, a runaway
// file would fill the memory: refused at once with the reason.
TEST(NamesFile, OnlyAnOrdinaryFileOfASaneSizeIsRead) {
  TExportSession f;
  TTempDir dir;
  const std::string fifo = dir.File("fifo.txt"), big = dir.File("big.txt");
  // Opening a FIFO for reading waits for a writer, so the type check has to come before any open.
  MakeFifo(fifo);
  std::ofstream(big, std::ios::binary) << "00001\tAnn\r\n";
  // The size is one byte over the 32 MB limit named in the message. resize_file extends the file
  // without writing the bytes.
  std::filesystem::resize_file(big, 32 * 1024 * 1024 + 1); // sparse: no time to write
  const std::pair<std::string, std::string> cases[] = {{fifo, "it is not an ordinary file"},
                                                       {big, "it is larger than 32 MB"}};
  for (const auto &[path, reason] : cases) {
    // A row is added again each round, so each refusal is shown to empty the table.
    f.AddName("00001", "Kept?");
    EXPECT_TRUE(ReturnsPromptly(fifo, [&] {
      try {
        LoadNamesFile(f.S, path);
        // Reaching here means the load returned normally, which counts as a failure.
        ADD_FAILURE() << path << " was read";
      } catch (const EUserError &e) {
        // The whole message is checked: the path in quotes, then the reason and a closing full
        // stop.
        EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + path + "\": " + reason + ".");
      }
    }));
    EXPECT_EQ(f.S.kbmNames.RecordCount(), 0) << path;
  }
}

TEST(StudentNames, LookupUsesTheZeroPaddedIdOnlyWhileSwitchedOn) {
  TExportSession f; // five ID digits
  TStudentNames names(f.S);
  names.Load(FixturePath("names.txt").string());
  // This row's key is the unpadded "123", which a lookup must never match.
  f.AddName("123", "Unpadded");
  EXPECT_EQ(f.S.StudentName(123), "") << "the switch starts off";
  names.SetSwitch(true);
  // With five ID digits, 123 pads to 00123, the fixture's Ann Archer row.
  EXPECT_EQ(f.S.StudentName(123), "Ann Archer") << "the key is 00123, never 123";
  // 1234567 is cut to its first five digits, 12345, which is the fixture row for Cy, Carter.
  EXPECT_EQ(f.S.StudentName(1234567), "Cy, Carter") << "the key is cut to the ID digits";
  // 555 pads to 00555, which has no row, so the name is empty.
  EXPECT_EQ(f.S.StudentName(555), "");
  names.SetSwitch(false);
  EXPECT_EQ(f.S.StudentName(123), "");
}

TEST(StudentNames, TheSwitchReachesBothPagesWithTheControlsRule) {
  TExportSession f;
  TStudentNames names(f.S);
  std::vector<TNamesControlsState> configPage, outputPage;
  // Two listeners stand for the two pages. Each SetSwitch call fires both, so each one records two
  // states.
  names.OnChanged([&] { configPage.push_back(names.ControlsState()); });
  names.OnChanged([&] { outputPage.push_back(names.ControlsState()); });
  names.SetSwitch(true);
  names.SetSwitch(false);
  ASSERT_EQ(configPage.size(), 2u);
  ASSERT_EQ(outputPage.size(), 2u);
  // Switched on, the controls are checked, enabled and window-coloured. Switched off, all three
  // are false.
  EXPECT_TRUE(configPage[0].Checked && configPage[0].Enabled && configPage[0].WindowColour);
  EXPECT_FALSE(outputPage[1].Checked || outputPage[1].Enabled || outputPage[1].WindowColour);
  // Switching off also clears the session's UseNamesFile flag.
  EXPECT_FALSE(f.S.UseNamesFile);
}

TEST(StudentNames, BrowseTracesAsksAndLoads) {
  TExportSession f;
  TStudentNames names(f.S);
  std::vector<std::string> trace;
  // The sink collects every trace message so the test can count them.
  SetTraceSink([&](const std::string &m) { trace.push_back(m); });
  // The first prompt is cancelled (an empty optional), and the second returns the fixture path.
  f.Prompts.Answer(std::optional<std::string>()).Answer(FixturePath("names.txt").string());
  // A cancelled prompt returns false and leaves the file name empty.
  EXPECT_FALSE(names.Browse(f.Prompts));
  EXPECT_EQ(names.FileName(), "");
  EXPECT_TRUE(names.Browse(f.Prompts));
  // The sink is cleared while `trace` is still alive, because the lambda holds a reference to it.
  SetTraceSink({});
  EXPECT_EQ(names.FileName(), FixturePath("names.txt").string());
  EXPECT_EQ(f.S.kbmNames.RecordCount(), 3);
  // Each Browse call traces once, including the cancelled one.
  EXPECT_EQ(trace, std::vector<std::string>(2, kNamesBrowseTrace));
}

TEST(StudentNames, SettingsLoadAnExistingFileAndSkipAMissingOne) {
  TTempDir dir;
  {
    TExportSession f;
    TStudentNames names(f.S);
    // gone.txt is never created, so this goes through the missing-file path.
    names.FromSettings(dir.File("gone.txt"), true);
    EXPECT_FALSE(names.Switch()) << "a missing file keeps the switch off";
    EXPECT_EQ(f.S.kbmNames.RecordCount(), 0);
  }
  {
    TExportSession f;
    TStudentNames names(f.S);
    names.FromSettings(FixturePath("names.txt").string(), true);
    EXPECT_TRUE(names.Switch());
    EXPECT_EQ(f.S.kbmNames.RecordCount(), 3);
  }
  {
    TExportSession f; // a file already named wins over the settings' one
    TStudentNames names(f.S);
    // With the switch off, the profile still loads its file and records its name.
    names.FromProfile(false, FixturePath("names.txt").string());
    names.FromSettings(dir.File("gone.txt"), true);
    EXPECT_EQ(names.FileName(), FixturePath("names.txt").string());
    // The settings' switch still takes effect, although their file is ignored.
    EXPECT_TRUE(names.Switch());
  }
}

TEST(StudentNames, AProfileSetsTheSwitchAndLoadsItsFile) {
  TExportSession f;
  TStudentNames names(f.S);
  names.FromProfile(true, FixturePath("names.txt").string());
  EXPECT_TRUE(names.Switch());
  EXPECT_EQ(f.S.kbmNames.RecordCount(), 3);
  names.FromProfile(false, ""); // an empty file field loads nothing
  EXPECT_EQ(f.S.kbmNames.RecordCount(), 3);
  TTempDir dir;
  // A missing profile file throws EUserError, but the file name is still recorded and the table is
  // emptied.
  EXPECT_THROW(names.FromProfile(true, dir.File("gone.txt")), EUserError);
  EXPECT_EQ(names.FileName(), dir.File("gone.txt"));
  EXPECT_EQ(f.S.kbmNames.RecordCount(), 0);
}

TEST(StudentNames, TheOutputPageGridAlwaysHasARowToTypeInto) {
  TExportSession f;
  TStudentNames names(f.S);
  // On an empty table this adds one row. The second call leaves the count at 1.
  names.PrepareGrid();
  EXPECT_EQ(f.S.kbmNames.RecordCount(), 1);
  names.PrepareGrid();
  EXPECT_EQ(f.S.kbmNames.RecordCount(), 1);
}
} // namespace
