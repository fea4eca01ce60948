/*
 * Exercises the session's configuration steps. These are: parsing a form number into question
 * total, ID digits and answers per line; normalising answer labels and padding text; rebuilding
 * the master, data and group tables; looking up names; locating a student; and choosing sound
 * files. Each test drives a TestSession directly or through TSessionFixture and checks the fields
 * and table contents it leaves behind.
 */
#include "Padding.h"
#include "SessionFixture.h"
#include "uAnswerLabels.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

// The expected values follow one rule. The text is trimmed, and its last character gives the ID
// digits. The characters before the last two give the question total, or 0 when they are not a
// number. Answers per line is 118 minus twice the digits. For example, "31207" gives 312
// questions, 7 digits and 118 - 14 = 104, and "3004" gives 30, 4 and 110.
TEST(SessionConfig, FormNumberRule) {
  struct Case {
    std::string text;
    int qty, digits, perLine;
  } cases[] = {
      {"31207", 312, 7, 104}, {"33004", 330, 4, 110},   {"30009", 300, 9, 100}, {"3004", 30, 4, 110},
      {"", 0, 0, 118},        {" 32405 ", 324, 5, 108}, {"3x004", 0, 4, 110},
  };
  // One session serves every case, so each SetFormNumber call must overwrite all four values
  // rather than rely on a fresh session.
  TScriptedPrompts prompts;
  TSilentSound sound;
  TestSession s(prompts, sound);
  for (const auto &c : cases) {
    s.SetFormNumber(c.text);
    EXPECT_EQ(s.FormQuestionQty, c.qty) << c.text;
    EXPECT_EQ(s.IdDigits, c.digits) << c.text;
    EXPECT_EQ(s.AnswersPerLine, c.perLine) << c.text;
    // The question total is also kept as decimal text, "0" for the empty and the non-numeric form.
    EXPECT_EQ(s.RelevantQuestionsText, std::to_string(c.qty)) << c.text;
  }
}

// Labels always come out six characters long: short input is padded with '-', long input is cut,
// and empty input gives "ABCDEF". Blank or space entries become '-' and lower case is raised. Both
// pads cut text longer than the width, and PadLeft keeps the leftmost characters ("123456" becomes
// "1234").
TEST(SessionConfig, LabelsAndPadding) {
  EXPECT_EQ(NormaliseLabels("ABCD"), "ABCD--");
  EXPECT_EQ(NormaliseLabels("ABCDEFGH"), "ABCDEF");
  EXPECT_EQ(NormaliseLabels(""), "ABCDEF");
  EXPECT_EQ(NormaliseLabels("VWXYZ0"), "VWXYZ0");
  EXPECT_EQ(RebuildLabels({"A", "B", "", "d", " ", "F"}), "AB-D-F");
  EXPECT_EQ(LabelEdits("ab-").at(1), "B");
  EXPECT_EQ(PadLeft("42", 4, '0'), "0042");
  EXPECT_EQ(PadLeft("123456", 4, '0'), "1234");
  EXPECT_EQ(PadRight("AB", 4, '-'), "AB--");
  EXPECT_EQ(PadRight("ABCDEFG", 6, '-'), "ABCDEF");
}

// With three questions at 2.5 points each, the sum is 3 x 2.5 = 7.5, and empty point text is
// stored as "0". Rebuilding with the same n still empties master and data. It gives the master 1 +
// 3n fields and the data 2 + 2n fields, one "Overall Group" record, and one question-group record
// per question.
TEST(SessionConfig, BuildingTablesDiscardsEverythingAndFillsDefaults) {
  TSessionFixture f(3);
  f.SetMaster({"A", "B", "C"});
  f.S.SetAllPoints("2.5");
  f.AddStudent(7, {"A"});
  EXPECT_EQ(f.S.kbmMaster.AsString("P3"), "2.5");
  EXPECT_DOUBLE_EQ(f.S.SumOfPointValues(), 7.5);
  f.S.SetAllPoints("");
  EXPECT_EQ(f.S.kbmMaster.AsString("P1"), "0");
  f.S.BuildSessionTables(3); // leaving the Configuration page again, same n
  EXPECT_TRUE(f.S.kbmMaster.IsEmpty());
  EXPECT_TRUE(f.S.kbmData.IsEmpty());
  EXPECT_EQ(f.S.kbmMaster.FieldCount(), 1 + 3 * 3);
  EXPECT_EQ(f.S.kbmData.FieldCount(), 2 + 2 * 3);
  EXPECT_EQ(f.S.kbmGroups.RecordCount(), 1);
  EXPECT_EQ(f.S.kbmGroups.AsString("GGroupDesc"), "Overall Group");
  EXPECT_EQ(f.S.kbmQGroups.RecordCount(), 3);
  EXPECT_EQ(f.S.kbmQGroups.StringAt(2, "QGroups"), "(1)");
}

// Names are looked up only while UseNamesFile is set. The names file's "0123" matches student 123
// because both sides use the ID padded to the 4 digits of form "33004".
TEST(SessionConfig, NamesAndIdTextUseThePaddedId) {
  TSessionFixture f(2);
  f.S.kbmNames.Append();
  f.S.kbmNames.SetString("ID", "0123");
  f.S.kbmNames.SetString("Name", "Ada Lovelace");
  f.S.kbmNames.Post();
  EXPECT_EQ(f.S.StudentName(123), ""); // switch off
  f.S.UseNamesFile = true;
  EXPECT_EQ(f.S.StudentName(123), "Ada Lovelace");
  EXPECT_EQ(f.S.StudentName(124), "");
  EXPECT_EQ(f.S.IdText(42), "0042");
}

// The failed search for 7 leaves the cursor on student 5, where the successful search put it. Each
// search hides the grids and shows them again, so two searches record four events.
TEST(SessionConfig, LocateStudentKeepsTheCurrentRecordWhenNotFound) {
  TSessionFixture f(1);
  f.AddStudent(5, {"A"});
  f.AddStudent(9, {"B"});
  std::vector<bool> visible;
  f.S.Events.GridsVisible = [&](bool v) { visible.push_back(v); };
  EXPECT_TRUE(f.S.LocateStudent(5));
  EXPECT_FALSE(f.S.LocateStudent(7));
  EXPECT_EQ(f.S.kbmData.AsInteger("IDNo"), 5);
  EXPECT_FALSE(f.S.RescoringSuspended);
  EXPECT_EQ(visible, (std::vector<bool>{false, true, false, true}));
}

TEST(SessionConfig, MissingSoundFileSwitchesSoundsOff) {
  // The process ID in the folder name keeps concurrent test runs from sharing one folder.
  auto dir = std::filesystem::temp_directory_path() / ("tallymere-sounds-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "GoodScan.wav") << "x";
  TSessionFixture f(1);
  f.S.DecideSounds(dir.string());
  // With only GoodScan.wav present, sounds are switched off.
  EXPECT_FALSE(f.S.SoundOn);
  std::ofstream(dir / "BadScan.wav") << "x";
  // Sounds are switched back on by hand, since the first call turned them off, so the check below
  // shows that the second call keeps them on once both files exist.
  f.S.SoundOn = true;
  f.S.DecideSounds(dir.string());
  EXPECT_TRUE(f.S.SoundOn);
  EXPECT_EQ(f.S.BadSoundFile, (dir / "BadScan.wav").string());
  std::filesystem::remove_all(dir);
}
