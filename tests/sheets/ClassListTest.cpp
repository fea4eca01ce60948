// The class of a names file: students in the file's order with their IDs
// padded for the grid, and the lines that stop a run named by number.
#include "EUserError.h"
#include "uClassList.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

namespace {
using TLines = std::vector<std::pair<std::string, std::string>>;

// Returns the message of the EUserError that ClassStudents throws, or an empty string when every
// line is accepted. Other exception types propagate.
std::string Refusal(const TLines &lines, int digits) {
  try {
    ClassStudents(lines, digits);
  } catch (const EUserError &e) {
    return e.what();
  }
  return "";
}
} // namespace

TEST(ClassList, StudentsKeepTheFilesOrderWithIdsPaddedToTheGrid) {
  const TLines lines{{"0427", "Zoë Müller"}, {"", ""}, {"15", " Ann  "}, {"  ", ""}, {"9", ""}, {"1000", "Bo"}};
  // IDs are zero-padded to the digit count and names are trimmed, so "15" and " Ann  " become
  // "0015" and "Ann".
  const auto students = ClassStudents(lines, 4);
  ASSERT_EQ(students.size(), 4u);
  const std::vector<std::tuple<int, std::string, std::string>> expected{
      {1, "0427", "Zoë Müller"}, {3, "0015", "Ann"}, {5, "0009", ""}, {6, "1000", "Bo"}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(students[i].Line, std::get<0>(expected[i]));
    EXPECT_EQ(students[i].Id, std::get<1>(expected[i]));
    EXPECT_EQ(students[i].Name, std::get<2>(expected[i]));
  }
  // With 9 digits the same ID pads to nine places.
  EXPECT_EQ(ClassStudents(lines, 9)[0].Id, "000000427");
}

TEST(ClassList, LinesThatCannotBeBubbledAreRefusedByNumber) {
  struct TCase {
    TLines Lines;
    std::string Expected;
  };
  // Leading zeros count toward the length, and a space or minus sign is not a digit. Duplicates
  // are judged by numeric value, so "42" clashes with "0042".
  const std::vector<TCase> cases{
      {{{"0001", "A"}, {"12345", "B"}}, "Line 2: the ID \"12345\" has more digits than the sheet's ID of 4 digits."},
      {{{"00001", "A"}}, "Line 1: the ID \"00001\" has more digits"},
      {{{"12a", "A"}}, "Line 1: the ID \"12a\" is not made of the digits 0 to 9 only."},
      {{{" 123", "A"}}, "Line 1: the ID \" 123\" is not made of the digits 0 to 9 only."},
      {{{"-12", "A"}}, "is not made of the digits 0 to 9 only"},
      {{{"", "Ann"}}, "Line 1: the line has a name but no ID."},
      // The reader gives 42 for both: two students would share one record.
      {{{"0042", "A"}, {"7", "B"}, {"42", "C"}},
       "Line 3: the ID \"42\" is the same student number as the ID on line 1."},
  };
  for (const TCase &c : cases) {
    const std::string message = Refusal(c.Lines, 4);
    // An rfind at position 0 returning 0 tests that the message begins with the fixed heading.
    EXPECT_EQ(message.rfind("The class sheets were not printed; the names file needs correcting:\r\n", 0), 0u)
        << message;
    EXPECT_NE(message.find(c.Expected), std::string::npos) << message;
  }
}

TEST(ClassList, EveryFaultyLineIsListedUpToTenThenCounted) {
  TLines lines{{"1", "fine"}};
  for (int i = 0; i < 12; ++i) lines.push_back({"x", "bad"});
  const std::string message = Refusal(lines, 4);
  EXPECT_NE(message.find("Line 2: "), std::string::npos);
  EXPECT_NE(message.find("Line 11: "), std::string::npos);
  EXPECT_EQ(message.find("Line 12: "), std::string::npos);
  EXPECT_NE(message.find("\r\n... and 2 more lines."), std::string::npos) << message;
}

TEST(ClassList, ReadsTheNamesFileAsTheWizardDoes) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("names.txt").toStdString();
  std::ofstream(path, std::ios::binary) << "0001\tJos\xE9\r\n0002\tAnn\textra\r\n"; // Windows-1252
  const auto students = ReadClassStudents(path, 4);
  ASSERT_EQ(students.size(), 2u);
  EXPECT_EQ(students[0].Name, "Jos\xC3\xA9");
  EXPECT_EQ(students[1].Name, "Ann");
  // A names file that cannot be opened is reported as a user error, not as a crash.
  EXPECT_THROW(ReadClassStudents(dir.filePath("missing.txt").toStdString(), 4), EUserError);
}
