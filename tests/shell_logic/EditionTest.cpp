/*
 * Checks how the edition is chosen and how the one command-line argument becomes switches. Only
 * the executable's file name, never its folders, decides the edition, matching the token in any
 * case. Each edition then has its own settings file name and captions. The switch table shows
 * which spellings turn on the trace log, the on-screen trace text, Green and Test.
 */
#include "uEdition.h"

#include <gtest/gtest.h>

// The token may sit anywhere in the file name, in any mix of case: "MyOrVaNtA" counts, while
// "/opt/orvanta/tallymere" does not.
TEST(Edition, OnlyTheFileNameDecides) {
  EXPECT_TRUE(IsMainEdition("/opt/x/orvanta-tallymere"));
  EXPECT_TRUE(IsMainEdition("/opt/x/MyOrVaNtA"));
  EXPECT_FALSE(IsMainEdition("/opt/orvanta/tallymere")); // a folder with the token does not count
  EXPECT_EQ(EditionTexts(false).SettingsFile, "BrightfoldSettings.ini");
  EXPECT_EQ(EditionTexts(false).WizardCaption, "Brightfold Test Wizard");
  EXPECT_EQ(EditionTexts(true).SettingsFile, "OrvantaSettings.ini");
}

// A bare TRACE in any case turns on both the log and the text. One leading character such as "/"
// or "-" turns on the log only, and two leading characters turn on nothing. TEST counts only in
// capitals, while "green" counts in lower case.
TEST(Edition, Switches) {
  struct Case {
    const char *arg;
    bool log, text, green, test;
  } cases[] = {
      {"TRACE", true, true, false, false},     {"trace", true, true, false, false},
      {"/trace", true, false, false, false},   {"-TRACE", true, false, false, false},
      {"xxTRACE", false, false, false, false}, {"", false, false, false, false},
      {"green", false, false, true, false},    {"TEST", false, false, false, true},
      {"test", false, false, false, false},
  };
  // Each argument is parsed on its own, and it is printed with any failure.
  for (const auto &c : cases) {
    TSwitches s = ParseSwitches(c.arg);
    EXPECT_EQ(s.TraceLog, c.log) << c.arg;
    EXPECT_EQ(s.TraceText, c.text) << c.arg;
    EXPECT_EQ(s.Green, c.green) << c.arg;
    EXPECT_EQ(s.Test, c.test) << c.arg;
  }
}
