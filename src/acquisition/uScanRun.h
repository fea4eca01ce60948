#pragma once
// A whole scan run without a window: the device opened and set up, every
// page straightened (when asked), saved under a new time-stamped name and
// reported as soon as it is saved.
#include "TScanner.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct TScanRunParams {
  std::string Device, Folder; // the folder is made when missing
  int Pages = -1;             // -1: every page of the feeder (one without a feeder)
  bool Deskew = true;
  TScanRequest Request;
  // Further device options by name, set after the fixed ones.
  std::vector<std::pair<std::string, std::string>> Options;
};

// Opens the device and applies the request and the further options.
std::unique_ptr<TScanner> OpenScanner(const std::string &device, const TScanRequest &request,
                                      const std::vector<std::pair<std::string, std::string>> &options,
                                      TScanSetup &setup);

// Makes the folder when missing; raises EUserError naming it when it cannot
// be made or is no folder. Returns it with a trailing separator.
std::string PrepareScanFolder(const std::string &folder);

// Runs the scan; `onSaved` gets each page's path, `status` the notes of the
// set-up and the deskew texts. An error (EUserError) raised midway leaves the
// pages saved before it in place and reported.
std::vector<std::string> ScanToFolder(const TScanRunParams &params,
                                      const std::function<void(const std::string &)> &onSaved,
                                      const std::function<void(const std::string &)> &status);
