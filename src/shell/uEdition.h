#pragma once
// The edition rule and the command-line switches.
//
// One executable shows two editions: the main one when its own file name
// (not its folder) contains "ORVANTA" in any case, the alternate otherwise.
// Only the first command-line argument is looked at for switches.
#include <string>

struct TEditionTexts {
  std::string Brand;        // export file names, settings file name
  std::string SettingsFile; // in the program folder
  std::string StartCaption; // start window
  std::string StartTitle;   // start window title label
  std::string WizardCaption;
  std::string FinishedHeading;
  std::string AboutCaption;
  std::string Notice; // notice label of the start window and about box
};

inline const std::string kApplicationTitle = "OrvantaTallymere";

bool IsMainEdition(const std::string &executablePath);
bool IsMainEdition(); // of the running program, by the name it was started under
const TEditionTexts &EditionTexts(bool mainEdition);
std::string SettingsFilePath(bool mainEdition); // program folder + settings file name

struct TSwitches {
  bool TraceLog = false;  // "TRACE" in any case, or one character + "TRACE"
  bool TraceText = false; // exactly "TRACE" in any case: the wizard keeps its trace text
  bool Green = false;     // "GREEN" in any case: raw-bitmask decoding
  bool Test = false;      // "TEST" exactly: diagnostic controls of the sheet generator
};
TSwitches ParseSwitches(const std::string &firstArgument);
