#pragma once
// The scanning window's settings as they are kept in the settings file, and
// what a scan run takes from them.
#include <string>
#include <vector>

struct TScanSettings {
  std::string Pages = "-1", Bright = "0", Contrast = "0", DPI = "200";
  bool Deskew = true;
  int UISet = 4; // "Hide UI + Use ADF"
};

// The scanner interface list, in the order of the "UISet" index.
inline const std::vector<std::string> kScannerInterfaces = {"None", "Show UI", "Hide UI", "Show UI + Use ADF",
                                                            "Hide UI + Use ADF"};
inline const std::string kScannerInterfaceNote =
    "The Show UI switch will not work on al scanners. Some scanners will ignore it.";

bool ShowsDeviceDialog(int uiSet); // entries 1 and 3
bool UsesFeeder(int uiSet);        // entries 3 and 4

// The numbers behind the texts, each brought into its range (pages −1 to
// 999999, brightness and contrast −1000 to 1000, resolution 100 to 300 in
// steps of 100); a text that is no number gives the default.
struct TScanNumbers {
  int Pages = -1, Bright = 0, Contrast = 0, Dpi = 200;
};
TScanNumbers ScanNumbers(const TScanSettings &settings);
