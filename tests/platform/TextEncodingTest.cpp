/*
 * Checks UTF-8 validation, cutting text to whole characters, and conversion from Windows-1252 to
 * UTF-8.
 */
#include "TextEncoding.h"

#include <gtest/gtest.h>

// Only well-formed UTF-8 counts as UTF-8: anything else is a single-byte file.
TEST(TextEncoding, TellsValidUtf8) {
  struct Case {
    std::string bytes;
    bool valid;
  } cases[] = {
      {"plain", true},         {"Jos\xC3\xA9", true},   {"\xF0\x9F\x98\x80", true},
      {"Jos\xE9", false},      {"\xC3", false},         {"\xC0\xAF", false},
      {"\xE0\x80\xAF", false}, {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false},
      {"\xC3\xA9\x80", false},
  };
  for (const auto &c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(TextEncoding, CutsWholeCharacters) {
  EXPECT_EQ(FirstCharacters("\xC3\xA9\xC3\xA9x", 1), "\xC3\xA9");
  // When the text is not valid UTF-8, each byte counts as one character.
  EXPECT_EQ(FirstCharacters("\xE9\xE9x", 1), "\xE9"); // single bytes
  EXPECT_EQ(FirstCharacters("ab", 5), "ab");
  EXPECT_EQ(Windows1252ToUtf8("\x81\xFF"), "\xC2\x81\xC3\xBF");
}
