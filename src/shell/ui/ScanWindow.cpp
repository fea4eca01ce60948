/*
 * Builds the program's scanning window with two callbacks that read and write the scanner settings
 * in the file at SettingsPath().
 */
#include "ScanWindow.h"

#include "UMU_Scan.h"
#include "uSettings.h"

std::unique_ptr<IScanWindow> ProgramScanWindow(QWidget *parent, IPrompts &prompts) {
  return std::make_unique<TQtScanWindow>(
      parent, prompts, [] { return ReadScanSettings(SettingsPath()); },
      [](const TScanSettings &s) { WriteScanSettings(SettingsPath(), s); });
}
