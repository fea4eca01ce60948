#pragma once
// TTwainForm: the scanning window ("Multi Page Scanning"). A thin layer over
// TMultiPageScan: the controls show its state and call its handlers; pages
// scanned on the scan thread come back through the window's event queue, so
// the window stays responsive while a run goes on.
#include "CameraDevices.h"
#include "IPrompts.h"
#include "uCameraCapture.h"
#include "uMultiPageScan.h"
#include "uScanScore.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <functional>
#include <memory>

namespace Ui {
class TTwainForm;
}
class QLabel;
class QMenuBar;
class QVideoFrame;
class TCameraFeed;
class TMemTableModel;

inline const std::string kNoCameraFound = "No camera was found. Scan with a scanner, or connect a camera and open "
                                          "this window again.";
inline const std::string kNoCameraItem = "No camera found";
inline const std::string kCameraStoppedError = "The camera stopped: ";

// One camera frame after the sheet finder has looked at it.
struct TCameraLook {
  TCaptureDecision Decision;
  TGrayImage Frame;
};

class TTwainForm : public QDialog {
  Q_OBJECT
public:
  // `prompts` for message boxes and file and folder dialogs; real device
  // dialogs unless given.
  TTwainForm(IPrompts &prompts, QWidget *parent = nullptr);
  TTwainForm(IPrompts &prompts, IScanDialogs &dialogs, QWidget *parent = nullptr);
  ~TTwainForm() override; // the scanner settings are written

  // The settings file's scanner keys: read when shown, written when destroyed.
  std::function<TScanSettings()> ReadSettings;
  std::function<void(const TScanSettings &)> WriteSettings;

  // The cameras offered (read when shown) and the sheet finder the camera
  // watches with; tests replace them.
  std::function<std::vector<TCameraDevice>()> ListCameras = CameraDevices;
  TSheetFinder CameraFinder = SightSheet;
  // A camera picture seen at `seconds`: shown, and looked at for a sheet
  // unless the last picture is still being looked at.
  void CameraPicture(const QImage &picture, const TGrayImage &gray, double seconds);
  bool CameraLooking() const { return FLooking; }

  void SetFileListVisible(bool visible);
  TMultiPageScan &Logic() { return *FLogic; }
  std::vector<std::string> ListedFiles() const { return FLogic->ListedFiles(); }

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void reject() override; // Escape: as the close box

private:
  void Setup();
  void Run(const std::function<void()> &handler);
  void Post(std::function<void()> fn);
  void Refresh();
  void CollectSettings();
  void ShowSettings();
  void ShowFileListMenu(const QPoint &at);
  void SetupCamera();
  void ListCameraDevices();
  void RefreshCamera(bool idle, bool running);
  void StartCamera();
  void StopCamera();
  void CameraFrame(const QVideoFrame &frame);
  void CameraLooked();

  std::unique_ptr<Ui::TTwainForm> ui;
  IPrompts &FPrompts;
  std::unique_ptr<IScanDialogs> FOwnDialogs;
  std::unique_ptr<TMultiPageScan> FLogic;
  TMemTableModel *FFilesModel = nullptr;
  QLabel *FStatusPanel = nullptr;
  QMenuBar *FMenu = nullptr;
  int FShownVersion = -1;
  bool FCloseWhenDone = false;
  bool FShowing = false;
  std::unique_ptr<TCameraFeed> FCamera;
  std::unique_ptr<TCameraCapture> FCapture;
  QFutureWatcher<TCameraLook> *FLookWatcher = nullptr;
  QElapsedTimer FCameraClock;
  bool FLooking = false;
};

// The device dialogs of the running program: the device list to choose from
// and the device's own options ("Show UI").
class TQtScanDialogs : public IScanDialogs {
public:
  explicit TQtScanDialogs(QWidget *parent) : FParent(parent) {}
  std::optional<std::string> ChooseSource(const std::vector<TScanDevice> &devices, const std::string &current) override;
  bool EditDeviceOptions(TScanner &scanner) override;

private:
  QWidget *FParent;
};

// The scanning window as the wizard's Scan/Score and the sheet generator
// open it: modal, with its file list, the folder question in the program's
// folder chooser, the settings through the given store.
class TQtScanWindow : public IScanWindow {
public:
  TQtScanWindow(QWidget *parent, IPrompts &prompts, std::function<TScanSettings()> read,
                std::function<void(const TScanSettings &)> write)
      : FParent(parent), FPrompts(prompts), FRead(std::move(read)), FWrite(std::move(write)) {}
  std::vector<std::string> ScanAndList() override;

private:
  QWidget *FParent;
  IPrompts &FPrompts;
  std::function<TScanSettings()> FRead;
  std::function<void(const TScanSettings &)> FWrite;
};
