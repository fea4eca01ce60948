#pragma once
// The settings file: the user's last choices kept between runs, in the
// program folder under the edition's name, all keys in the section "Main".
// A missing file or key, or a value that cannot be read, gives the default.
// Every call is one access: the file is opened, read or written, and closed.
#include "uDoubtRules.h"   // TDoubtRules
#include "uScanSettings.h" // TScanSettings
#include "uTestWork.h"     // TWizardSettings

#include <string>

inline const std::string kSettingsSection = "Main";

// The running edition's settings file.
std::string SettingsPath();

// The wizard's keys, read when it opens.
TWizardSettings ReadWizardSettings(const std::string &path);
// The wizard's keys, written when it closes normally, each once with its value.
void WriteWizardSettings(const std::string &path, const TWizardSettings &settings);
// The folder of the last export, written as soon as the export succeeded.
void WriteLastDir(const std::string &path, const std::string &folder);

// The password of the spreadsheet template's data sheet ("SheetPassword"),
// read at each export; never written, shown or logged.
std::string ReadSheetPassword(const std::string &path);

// Where the database is ("Database"): a file name, or the address of a
// school's shared store (postgresql://...); empty or missing gives localFile.
// Read when the wizard opens and never written; it holds no password.
std::string ReadDatabaseLocation(const std::string &path, const std::string &localFile);

// How close a reading must be to be kept for the teacher to check: the
// section "Review" ("LightFrom", "FaintMargin", "ErasedGap", "CloseGap",
// "SolidFrom", "StandOut", in dark percent of a sampling window), read when
// sheets are scored and never written; a missing key, or one that is not a
// number from 0 to 100, gives the default.
TDoubtRules ReadDoubtRules(const std::string &path);

// The scanning window's keys.
TScanSettings ReadScanSettings(const std::string &path);
void WriteScanSettings(const std::string &path, const TScanSettings &settings);
