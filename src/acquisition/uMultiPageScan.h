#pragma once
// TMultiPageScan: the scanning window's logic. The window (TTwainForm) shows
// the public state and calls the handlers; tests drive it headless.
//
// A multi-page run reads the scanner on a thread of its own (TScanJob); each
// page comes back on the owner's thread, where it is straightened, saved
// under a new time-stamped name, listed in the file table and shown. A save
// that fails stops the run after the page being read; pages saved before a
// fault stay saved and listed.
#include "IPrompts.h"
#include "TGrayImage.h"
#include "TMemTable.h"
#include "TScanner.h"
#include "uScanJob.h"
#include "uScanPageSaver.h"
#include "uScanSettings.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The scanning window's own dialogs besides message boxes and file dialogs.
class IScanDialogs {
public:
  virtual ~IScanDialogs() = default;
  // The source selection over the devices found; nullopt when cancelled.
  virtual std::optional<std::string> ChooseSource(const std::vector<TScanDevice> &devices,
                                                  const std::string &current) = 0;
  // The device's options before a run ("Show UI"); false when cancelled.
  virtual bool EditDeviceOptions(TScanner &scanner) = 0;
};

inline const std::string kScanCaption = "Multi Page Scanning";
inline const std::string kDeleteImageQuestion = "Are you sure that you want to permanently delete the current image?";
inline const std::string kDeleteImageFailed = "Error - cannot delete the current image.";
inline const std::string kSaveImageTitle = "Save Current displayed image";
inline const std::string kReplaceImageQuestion = "File already exists.  Are you sure that you want to overwrite it?";
inline const std::string kSaveImageFilter = "tif (*.tif)";
inline const std::string kOpenImageFilter = "TIFF Image (*.tif *.tiff *.TIF *.TIFF)";
inline const std::string kNoScannerFound = "No scanner was found. Connect a scanner, switch it on and try again.";

class TMultiPageScan {
public:
  TMultiPageScan(IPrompts &prompts, IScanDialogs &dialogs);
  ~TMultiPageScan();

  // --- shown state ---
  TScanSettings Settings; // the scanner controls
  std::string Caption = kScanCaption;
  std::string SaveFolder; // ends with a separator
  TMemTable Files;        // "FileName", "FilePath": one row per saved page, in scanning order
  std::string StatusLabel, StatusPanel;
  int ProgressValue = 0;
  bool Scanning = false; // a run is going on: scanner controls and buttons are disabled
  bool Busy = false;     // a page is being handled
  bool SingleEnabled = false, OpenEnabled = false;
  std::vector<TBitPage> Displayed; // the viewer's image; its first page is shown
  std::string DisplayedPath;       // "" for a page only scanned
  int DisplayedVersion = 0;        // grows whenever the viewer's image changes
  std::function<void()> Changed;   // the window shows the state again

  bool SaveEnabled() const { return !Displayed.empty() && !Scanning; }
  std::vector<std::string> ListedFiles() const; // FilePath + FileName of every row, in order
  // The chosen source, else the first device found ("" when none).
  std::string Source() const;
  // The source chosen in this program run; "" while none was.
  std::string ChosenSourceName() const;

  // --- handlers ---
  void Show(); // the save folder, the caption and the folder chooser
  void SelectSource();
  // Starts a run; false when it could not start (the reason was shown).
  bool Scan(TScanJob::TPost post);
  bool ScanSingle(TScanJob::TPost post);
  void Cancel(); // stops after the page being read
  void RowChanged();
  void DeleteCurrent();
  void SaveDisplayed();
  void Open();
  // Saves a camera's photo of a sheet like a scanned page, lists and shows
  // it; returns its path. Raises EUserError when it cannot be saved.
  std::string SavePhoto(const TGrayImage &photo);
  // The device's progress through the page being read.
  void Progress(int percent, int pageNo);

private:
  bool Start(TScanJob::TPost post, bool single);
  void PageArrived(TBitPage page, bool single);
  void Finished(const std::string &error);
  void ListPage(const std::string &path);
  void Notify();

  TScanLibraryHold FLibrary; // devices listed and opened without restarting the library
  IPrompts &FPrompts;
  IScanDialogs &FDialogs;
  std::unique_ptr<TScanPageSaver> FSaver;
  std::unique_ptr<TScanJob> FJob;
  TScanFileNamer FPhotoNamer;
  bool FSaveFailed = false;
};
