/*
 * Chooses the edition from the executable's file name and hands out that edition's fixed texts and
 * settings path. It also reads the switches from the first command-line argument.
 */
#include "uEdition.h"

#include "ProgramFolder.h"
#include "TextCase.h"

#include <cctype>
#include <filesystem>

bool IsMainEdition(const std::string &executablePath) {
  std::string name = std::filesystem::path(executablePath).filename().string();
  // Upper-casing both sides makes the match ignore case.
  return UpperCase(name).find("ORVANTA") != std::string::npos;
}

// ProgramStartName gives the name the program was started under.
bool IsMainEdition() { return IsMainEdition(ProgramStartName()); }

const TEditionTexts &EditionTexts(bool mainEdition) {
  static const TEditionTexts main{"Orvanta",
                                  "OrvantaSettings.ini",
                                  "Orvanta Tallymere",
                                  "Welcome to the Tallymere program.",
                                  "Orvanta Test Wizard",
                                  "Thank you for using Orvanta.",
                                  "About Orvanta",
                                  "Tallymere is made by Orvanta for teachers who score their own tests."};
  static const TEditionTexts alternate{"Brightfold",
                                       "BrightfoldSettings.ini",
                                       "Brightfold Test Wizard",
                                       "Welcome to the Brightfold Test Wizard!",
                                       "Brightfold Test Wizard",
                                       "Thank you for using the Brightfold machine.",
                                       "About Brightfold Wizard",
                                       "The Brightfold Test Wizard is supplied by Brightfold."};
  // Both text sets are static, so the returned reference stays valid.
  return mainEdition ? main : alternate;
}

std::string SettingsFilePath(bool mainEdition) { return ProgramFolderFile(EditionTexts(mainEdition).SettingsFile); }

TSwitches ParseSwitches(const std::string &firstArgument) {
  TSwitches s;
  std::string upper = UpperCase(firstArgument);
  s.TraceText = upper == "TRACE";
  // "TRACE" in any case sets both flags. A prefixed form such as "-trace" or "/TRACE" sets only
  // the log.
  s.TraceLog = s.TraceText || (upper.size() > 1 && upper.substr(1) == "TRACE");
  s.Green = upper == "GREEN";
  // Compares the argument as typed, so "test" does not switch on the diagnostic mode.
  s.Test = firstArgument == "TEST";
  return s;
}
