/*
 * Scans straight into a folder without a window. ScanToFolder opens and configures the device,
 * prepares the folder and reports the set-up notes. It saves each delivered page through a
 * TScanPageSaver and then calls onSaved with the path. No progress callback is given and the local
 * stop flag is not set here.
 */
#include "uScanRun.h"

#include "EUserError.h"
#include "uScanPageSaver.h"
#include "uSheetFileNames.h"

#include <filesystem>

namespace fs = std::filesystem;

std::unique_ptr<TScanner> OpenScanner(const std::string &device, const TScanRequest &request,
                                      const std::vector<std::pair<std::string, std::string>> &options,
                                      TScanSetup &setup) {
  auto scanner = std::make_unique<TScanner>(device);
  setup = scanner->Configure(request);
  // Options are set after Configure, so a named option can change what the request set.
  for (const auto &[name, value] : options) scanner->SetOption(name, value);
  return scanner;
}

std::string PrepareScanFolder(const std::string &folder) {
  std::error_code ec;
  if (folder.empty()) throw EUserError("No folder was given for the scanned pages.");
  // The error code is kept only to explain a later failure; an already existing folder passes the
  // is_directory test.
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder))
    throw EUserError("The folder \"" + folder + "\" cannot hold the scanned pages" +
                     (ec ? ": " + ec.message() + "." : ": it is not a folder."));
  return WithTrailingSeparator(folder);
}

std::vector<std::string> ScanToFolder(const TScanRunParams &params,
                                      const std::function<void(const std::string &)> &onSaved,
                                      const std::function<void(const std::string &)> &status) {
  TScanSetup setup;
  std::unique_ptr<TScanner> scanner = OpenScanner(params.Device, params.Request, params.Options, setup);
  const std::string folder = PrepareScanFolder(params.Folder);
  for (const std::string &note : setup.Notes) status("Scanner \"" + params.Device + "\": " + note);
  TScanPageSaver saver(folder, params.Deskew);
  saver.Status = [&status](const std::string &text) {
    // The deskewing notice is dropped; only the skew texts reach status.
    if (text != kDeskewingStatus) status(text);
  };
  std::vector<std::string> saved;
  TScanStop stop;
  scanner->ScanPages(
      params.Pages, setup.Feeder,
      [&](TBitPage page) {
        saved.push_back(saver.Save(page));
        onSaved(saved.back());
      },
      nullptr, stop);
  return saved;
}
