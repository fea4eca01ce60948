/*
 * Reads and writes the user's settings, opening a fresh TIniFile on the given path in every
 * function. Each reader starts from a default-built struct `d`, so a missing key keeps that
 * struct's default. Numbers pass a range check before use. The "Review" keys are read by both
 * ReadWizardSettings and ReadDoubtRules but written by neither writer, and each writer ends with
 * Save.
 */
#include "uSettings.h"

#include "OV_XLS_Export.h"
#include "TextCase.h"
#include "uEdition.h"
#include "uIniFile.h"
#include "uRecogSettings.h"

#include <cstdint>
#include <limits>

namespace {
// A reference to the shared section name; every key here except the "Review" ones lives under it.
const std::string &S = kSettingsSection;

// A number that cannot be used ("nan", "inf", a page width no sheet has)
// steers nothing: its default is used, as for text that is no number.
double UsableFloat(const TIniFile &ini, const std::string &key, double fallback, double least, double most) {
  // A missing key becomes empty text. The range test also rejects "nan", because every comparison
  // with NaN is false, so `v >= least` fails and the fallback is returned.
  const double v = RecogNumber(ini.Value(S, key).value_or(""), fallback);
  return v >= least && v <= most ? v : fallback;
}

// Starts from TDoubtRules' own defaults and replaces a field only with a number from 0 to 100.
TDoubtRules DoubtRulesOf(const TIniFile &ini) {
  TDoubtRules r;
  const auto percent = [&ini](const char *key, double &value) {
    // The field's current value is passed as the fallback, so text that is no number leaves it
    // unchanged. A reading of 150 or -3 fails the test below and is dropped the same way.
    const double v = RecogNumber(ini.Value("Review", key).value_or(""), value);
    if (v >= 0 && v <= 100) value = v;
  };
  percent("LightFrom", r.LightFrom);
  percent("FaintMargin", r.FaintMargin);
  percent("ErasedGap", r.ErasedGap);
  percent("CloseGap", r.CloseGap);
  percent("SolidFrom", r.SolidFrom);
  percent("StandOut", r.StandOut);
  return r;
}
} // namespace

std::string SettingsPath() { return SettingsFilePath(IsMainEdition()); }

TWizardSettings ReadWizardSettings(const std::string &path) {
  const TIniFile ini(path);
  const TWizardSettings d;
  TWizardSettings s;
  s.OddLbls = ini.ReadString(S, "OddLbls", d.OddLbls);
  s.EvenLbls = ini.ReadString(S, "EvenLbls", d.EvenLbls);
  s.LastForm = ini.ReadString(S, "LastForm", d.LastForm);
  s.SoundOn = ini.ReadBool(S, "SoundOn", d.SoundOn);
  s.LastDir = ini.ReadString(S, "LastDir", d.LastDir);
  s.PrintScan = ini.ReadBool(S, "PrintScan", d.PrintScan);
  s.PrintScanTo = ini.ReadString(S, "PrintScanTo", d.PrintScanTo);
  s.SumOverall = ini.ReadBool(S, "SumOverall", d.SumOverall);
  s.StdOverall = ini.ReadBool(S, "StdOverall", d.StdOverall);
  s.StdCorrect = ini.ReadBool(S, "StdCorrect", d.StdCorrect);
  // A range from -max to max lets every finite number through but rejects NaN and both infinities.
  // For example, "inf" is greater than max, so the default 22.0 is kept.
  const double any = std::numeric_limits<double>::max();
  s.AMThreshold = UsableFloat(ini, "AMThreshold", d.AMThreshold, -any, any);
  s.RMThreshold = UsableFloat(ini, "RMThreshold", d.RMThreshold, -any, any);
  // A page width outside the allowed range, such as 0, gives the default 8.5.
  s.PageWidth = UsableFloat(ini, "PageWidth", d.PageWidth, kLeastPageWidth, kMostPageWidth);
  s.ImageFile = ini.ReadString(S, "ImageFile", d.ImageFile);
  s.NameFile = ini.ReadString(S, "NameFile", d.NameFile);
  s.UseNames = ini.ReadBool(S, "UseNames", d.UseNames);
  s.Review = DoubtRulesOf(ini);
  return s;
}

void WriteWizardSettings(const std::string &path, const TWizardSettings &s) {
  TIniFile ini(path);
  ini.WriteString(S, "OddLbls", s.OddLbls);
  ini.WriteString(S, "EvenLbls", s.EvenLbls);
  // Only spaces and tabs are trimmed, so the stored form code matches what ApplySettings trims and
  // compares.
  ini.WriteString(S, "LastForm", Trim(s.LastForm, " \t"));
  ini.WriteBool(S, "SumOverall", s.SumOverall);
  ini.WriteBool(S, "StdOverall", s.StdOverall);
  ini.WriteBool(S, "StdCorrect", s.StdCorrect);
  ini.WriteString(S, "ImageFile", s.ImageFile);
  ini.WriteString(S, "NameFile", s.NameFile);
  ini.WriteBool(S, "SoundOn", s.SoundOn);
  ini.WriteBool(S, "UseNames", s.UseNames);
  ini.WriteString(S, "LastDir", s.LastDir);
  ini.WriteBool(S, "PrintScan", s.PrintScan);
  ini.WriteString(S, "PrintScanTo", s.PrintScanTo);
  ini.WriteFloat(S, "AMThreshold", s.AMThreshold);
  ini.WriteFloat(S, "RMThreshold", s.RMThreshold);
  ini.WriteFloat(S, "PageWidth", s.PageWidth);
  ini.Save();
}

// Touches this one key only, so it can run right after an export without storing the wizard's
// other unsaved choices.
void WriteLastDir(const std::string &path, const std::string &folder) {
  TIniFile ini(path);
  ini.WriteString(S, "LastDir", folder);
  ini.Save();
}

std::string ReadSheetPassword(const std::string &path) {
  return TIniFile(path).ReadString(S, "SheetPassword", kDefaultSheetPassword);
}

std::string ReadDatabaseLocation(const std::string &path, const std::string &localFile) {
  // A value of only blanks trims to empty and so also gives localFile.
  const std::string where = Trim(TIniFile(path).ReadString(S, "Database", ""));
  return where.empty() ? localFile : where;
}

TDoubtRules ReadDoubtRules(const std::string &path) { return DoubtRulesOf(TIniFile(path)); }

TScanSettings ReadScanSettings(const std::string &path) {
  const TIniFile ini(path);
  const TScanSettings d;
  TScanSettings s;
  s.Pages = ini.ReadString(S, "Pages", d.Pages);
  s.Bright = ini.ReadString(S, "Bright", d.Bright);
  s.Contrast = ini.ReadString(S, "Contrast", d.Contrast);
  s.DPI = ini.ReadString(S, "DPI", d.DPI);
  s.Deskew = ini.ReadBool(S, "Deskew", d.Deskew);
  // Read as 64 bits so that a value beyond int's range, such as 4294967296, gives the default
  // instead of being cut down to an int.
  const int64_t uiSet = ini.ReadInteger(S, "UISet", d.UISet);
  s.UISet = uiSet >= INT32_MIN && uiSet <= INT32_MAX ? static_cast<int>(uiSet) : d.UISet;
  return s;
}

void WriteScanSettings(const std::string &path, const TScanSettings &s) {
  TIniFile ini(path);
  ini.WriteString(S, "Pages", s.Pages);
  ini.WriteString(S, "Bright", s.Bright);
  ini.WriteString(S, "Contrast", s.Contrast);
  ini.WriteString(S, "DPI", s.DPI);
  ini.WriteBool(S, "Deskew", s.Deskew);
  ini.WriteInteger(S, "UISet", s.UISet);
  ini.Save();
}
