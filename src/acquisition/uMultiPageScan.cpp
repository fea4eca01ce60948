/*
 * Runs the scanning window. Show settles the save folder and SelectSource the device, while Scan
 * or ScanSingle open the scanner and start a TScanJob whose events come back as PageArrived,
 * Progress and Finished. Pages of a multi-page run are saved through FSaver and listed in Files; a
 * single page is only shown. Each change of Displayed bumps DisplayedVersion so the window redraws
 * the image, and Scanning stays true from Start to Finished, keeping a second run and deletions
 * out.
 */
#include "uMultiPageScan.h"

#include "EUserError.h"
#include "ProgramFolder.h"
#include "uCameraPhoto.h"
#include "uFolderLabel.h"
#include "uImageFile.h"
#include "uScanRun.h"
#include "uScoreCommands.h"
#include "uSheetFileNames.h"
#include "uTiffPages.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
// The source chosen last in this program run; the scanner library has no
// default device of its own.
std::string &ChosenSource() {
  // A function-local static, shared by every TMultiPageScan and kept until the program ends.
  static std::string source;
  return source;
}
} // namespace

TMultiPageScan::TMultiPageScan(IPrompts &prompts, IScanDialogs &dialogs) : FPrompts(prompts), FDialogs(dialogs) {
  // No length limits: a cut name or folder would only make the page unreadable later.
  Files.AddField("FileName", TFieldType::Text);
  Files.AddField("FilePath", TFieldType::Text);
  Files.Open();
}

// The job goes first, in the destructor body, before any member its event handlers touch is
// destroyed.
TMultiPageScan::~TMultiPageScan() { FJob.reset(); }

void TMultiPageScan::Notify() {
  if (Changed) Changed();
}

std::vector<std::string> TMultiPageScan::ListedFiles() const {
  std::vector<std::string> files;
  for (int i = 0; i < Files.RecordCount(); ++i)
    files.push_back(Files.StringAt(i, "FilePath") + Files.StringAt(i, "FileName"));
  return files;
}

std::string TMultiPageScan::Source() const {
  if (!ChosenSource().empty()) return ChosenSource();
  // With no source chosen, the devices are listed afresh on each call.
  std::vector<TScanDevice> devices = ScanDevices();
  return devices.empty() ? "" : devices.front().Name;
}

std::string TMultiPageScan::ChosenSourceName() const { return ChosenSource(); }

void TMultiPageScan::Show() {
  // An images folder that cannot be made (a write-protected program folder)
  // is reported, and the chooser still lets the teacher pick another folder.
  std::string start;
  try {
    SaveFolder = PrepareScanFolder(ImagesFolder());
    start = SaveFolder;
  } catch (const EUserError &e) {
    SaveFolder.clear();
    ShowError(FPrompts, e.what());
    const char *home = std::getenv("HOME");
    // When HOME is unset or empty, the chooser falls back to the program folder.
    start = WithTrailingSeparator(home && *home ? home : ProgramFolder());
  }
  Caption = SaveFolder.empty() ? kScanCaption : kScanCaption + "  :  " + SaveFolder;
  Notify();
  // A cancelled chooser keeps the folder from before, which is empty when it could not be made.
  if (std::optional<std::string> folder = FPrompts.ChooseFolder(kSaveFolderCaption, start)) {
    SaveFolder = WithTrailingSeparator(*folder);
    Caption = kScanCaption + "  :  " + SaveFolder;
  }
  Notify();
}

void TMultiPageScan::SelectSource() {
  std::vector<TScanDevice> devices = ScanDevices();
  if (devices.empty()) {
    ShowError(FPrompts, kNoScannerFound);
    return;
  }
  if (std::optional<std::string> chosen = FDialogs.ChooseSource(devices, Source())) {
    ChosenSource() = *chosen;
    SingleEnabled = OpenEnabled = true;
  }
  Notify();
}

bool TMultiPageScan::Scan(TScanJob::TPost post) { return Start(std::move(post), false); }
bool TMultiPageScan::ScanSingle(TScanJob::TPost post) { return Start(std::move(post), true); }

bool TMultiPageScan::Start(TScanJob::TPost post, bool single) {
  // Scanning is set before any work, so a call during a run returns false at once.
  if (Scanning) return false;
  Scanning = true;
  Notify();
  try {
    const std::string device = Source();
    if (device.empty()) throw EUserError(kNoScannerFound);
    const TScanNumbers n = ScanNumbers(Settings);
    TScanRequest request;
    request.Dpi = n.Dpi, request.Brightness = n.Bright, request.Contrast = n.Contrast;
    request.UseFeeder = UsesFeeder(Settings.UISet);
    // Only multi-page runs prepare the folder and a saver; a single page is shown, not saved.
    if (!single) {
      SaveFolder = PrepareScanFolder(SaveFolder);
      FSaver = std::make_unique<TScanPageSaver>(SaveFolder, Settings.Deskew);
      FSaver->Status = [this](const std::string &text) {
        StatusLabel = text;
        Notify();
      };
    }
    TScanSetup setup;
    std::unique_ptr<TScanner> scanner = OpenScanner(device, request, {}, setup);
    if (ShowsDeviceDialog(Settings.UISet) && !FDialogs.EditDeviceOptions(*scanner)) {
      // A cancelled device dialog ends the run quietly: Finished clears Scanning, and the scanner
      // is released as it goes out of scope.
      Finished("");
      return false;
    }
    FSaveFailed = false;
    TScanJob::TEvents events;
    events.Page = [this, single](TBitPage page) { PageArrived(std::move(page), single); };
    events.Progress = [this](int percent, int pageNo) { Progress(percent, pageNo); };
    events.Finished = [this](const std::string &error) { Finished(error); };
    FJob = std::make_unique<TScanJob>(std::move(scanner), single ? 1 : n.Pages, setup.Feeder, std::move(post), events);
  } catch (const EUserError &e) {
    Finished("");
    ShowError(FPrompts, e.what());
    return false;
  }
  SingleEnabled = OpenEnabled = true;
  return true;
}

void TMultiPageScan::PageArrived(TBitPage page, bool single) {
  if (FSaveFailed) return; // the run is ending: nowhere to put the page
  Busy = true;
  Notify();
  if (single) {
    Displayed = {std::move(page)};
    ++DisplayedVersion;
    DisplayedPath.clear();
  } else {
    try {
      // Save may raise. In that case the page is neither shown nor listed, the job stops after the
      // page it is reading, and any later page is dropped by the check at the top.
      const std::string path = FSaver->Save(page);
      Displayed = {std::move(page)};
      ++DisplayedVersion;
      DisplayedPath = path;
      ListPage(path);
    } catch (const EUserError &e) {
      FSaveFailed = true;
      if (FJob) FJob->StopAfterPage();
      Busy = false;
      ShowError(FPrompts, std::string(e.what()) + " Scanning stopped.");
    }
  }
  ProgressValue = 0;
  Busy = false;
  Notify();
}

void TMultiPageScan::ListPage(const std::string &path) {
  const fs::path p(path);
  Files.Append();
  Files.SetString("FileName", p.filename().string());
  // The folder keeps a trailing separator so that FilePath + FileName gives the path back, as
  // ListedFiles and RowChanged read it.
  Files.SetString("FilePath", WithTrailingSeparator(p.parent_path().string()));
  Files.Post();
}

// The bar follows the device; the status panel only when the value has
// grown by more than 5 since the bar was last set.
void TMultiPageScan::Progress(int percent, int pageNo) {
  if (percent >= 100) {
    StatusPanel.clear();
    ProgressValue = 100;
  } else if (percent == 0) {
    ProgressValue = 0;
  } else if (percent - ProgressValue > 5) {
    // Starting from 10, a report of 14 changes nothing, while 16 sets both the bar and the panel.
    ProgressValue = percent;
    StatusPanel = "Status Scanning page " + std::to_string(pageNo);
  }
  Notify();
}

void TMultiPageScan::Finished(const std::string &error) {
  if (FJob) {
    // Waits for the job before it is destroyed.
    FJob->Wait();
    FJob.reset();
  }
  FSaver.reset();
  Scanning = Busy = false;
  ProgressValue = 0;
  StatusPanel.clear();
  Notify();
  // The error is shown only after the window has been told the run ended.
  if (!error.empty()) ShowError(FPrompts, error);
}

void TMultiPageScan::Cancel() {
  if (FJob) FJob->StopAfterPage();
}

void TMultiPageScan::RowChanged() {
  if (Files.IsEmpty() || Files.RecNo() < 0) return;
  const std::string path = Files.AsString("FilePath") + Files.AsString("FileName");
  // Choosing the row already shown does not load it again.
  if (path == DisplayedPath) return;
  // The viewer is cleared and told first, so it shows nothing while the file loads.
  Displayed.clear();
  ++DisplayedVersion;
  DisplayedPath = path;
  Notify();
  Displayed = LoadImagePages(path);
  ++DisplayedVersion;
  Notify();
}

void TMultiPageScan::DeleteCurrent() {
  if (Files.IsEmpty() || Scanning) return;
  if (FPrompts.Message(kDeleteImageQuestion, TMsgKind::Warning, TMsgButtons::YesNo) != TMsgResult::Yes) return;
  const std::string path = Files.AsString("FilePath") + Files.AsString("FileName");
  std::error_code ec;
  // The row is removed only when the file itself was; a failed remove leaves both in place.
  if (!fs::remove(path, ec)) {
    FPrompts.Message(kDeleteImageFailed, TMsgKind::Error, TMsgButtons::Ok);
    return;
  }
  Files.Delete();
  if (Files.IsEmpty()) {
    Displayed.clear();
    ++DisplayedVersion;
    DisplayedPath.clear();
    Notify();
  } else {
    // Shows the row that became current after the deletion.
    RowChanged();
  }
}

void TMultiPageScan::SaveDisplayed() {
  if (Displayed.empty()) return;
  std::optional<std::string> name = FPrompts.SaveFile(kSaveImageTitle, kSaveImageFilter, SaveFolder, "");
  if (!name) return;
  std::string path = *name;
  const std::string extension = UpperExtension(path);
  // A name without an extension gets .tif; any extension other than .TIF, as UpperExtension gives
  // it, is refused.
  if (extension.empty())
    path += ".tif";
  else if (extension != ".TIF")
    throw EUserError("Images are saved as TIFF files: give the file name the extension .tif.");
  std::error_code ec;
  // symlink_status also counts a link that leads nowhere as an existing file.
  if (fs::symlink_status(path, ec).type() != fs::file_type::not_found && !Confirm(FPrompts, kReplaceImageQuestion))
    return;
  // Only the first page of the viewer's image is written.
  WriteTiffPage(path, Displayed.front());
}

void TMultiPageScan::Open() {
  std::optional<std::string> path = FPrompts.OpenFile("Open", kOpenImageFilter, SaveFolder);
  if (!path) return;
  Displayed = LoadImagePages(*path);
  ++DisplayedVersion;
  DisplayedPath = *path;
  Notify();
}

std::string TMultiPageScan::SavePhoto(const TGrayImage &photo) {
  // The folder is prepared for every photo, and the saved file is read back so the viewer shows
  // what was written.
  SaveFolder = PrepareScanFolder(SaveFolder);
  const std::string path = SaveCameraPhoto(FPhotoNamer, SaveFolder, photo);
  ListPage(path);
  Displayed = LoadImagePages(path);
  ++DisplayedVersion;
  DisplayedPath = path;
  Notify();
  return path;
}
