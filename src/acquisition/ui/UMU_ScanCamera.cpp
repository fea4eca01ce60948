// The scanning window's camera: the cameras beside the scanner, the live
// picture, and each sheet's photo saved like a scanned page. The sheet finder
// looks at one picture at a time off the window's thread; pictures arriving
// meanwhile are only shown.
#include "GrayFrames.h"
#include "TCameraFeed.h"
#include "TCameraView.h"
#include "UMU_Scan.h"
#include "ui_UMU_Scan.h"

#include <QLabel>
#include <QVideoFrame>
#include <QtConcurrent/QtConcurrentRun>

// Must run before the other camera methods, which dereference FCamera and FLookWatcher; the
// watcher's finished signal brings each sheet look back to CameraLooked on the window's thread.
void TTwainForm::SetupCamera() {
  FCamera = std::make_unique<TCameraFeed>();
  FLookWatcher = new QFutureWatcher<TCameraLook>(this);
  connect(FLookWatcher, &QFutureWatcher<TCameraLook>::finished, this, &TTwainForm::CameraLooked);
  connect(FCamera.get(), &TCameraFeed::FrameArrived, this, &TTwainForm::CameraFrame);
  connect(FCamera.get(), &TCameraFeed::Failed, this, [this](const QString &reason) {
    // A failure reported after the camera has already stopped is ignored, so one stop shows one
    // error.
    if (!FCamera->Running()) return;
    StopCamera();
    ShowError(FPrompts, kCameraStoppedError + reason.toStdString());
  });
  // Start and stop uncheck the button under a signal blocker, so this handler does not fire again
  // from within them.
  connect(ui->btnCamera, &QPushButton::toggled, this, [this](bool on) { on ? StartCamera() : StopCamera(); });
}

void TTwainForm::ListCameraDevices() {
  // Signals are blocked while the list is cleared and refilled, so the passing selection changes
  // reach no handler.
  const QSignalBlocker quiet(ui->cbxCamera);
  ui->cbxCamera->clear();
  std::vector<TCameraDevice> cameras;
  try {
    cameras = ListCameras ? ListCameras() : std::vector<TCameraDevice>{};
  } catch (const std::exception &) {
    cameras.clear(); // no camera support is no camera
  }
  for (const TCameraDevice &camera : cameras)
    ui->cbxCamera->addItem(QString::fromStdString(camera.Name), QString::fromStdString(camera.Id));
  // The placeholder item carries no Id, so RefreshCamera finds no camera and disables both
  // controls.
  if (cameras.empty()) ui->cbxCamera->addItem(QString::fromStdString(kNoCameraItem));
  ui->lblCamera->setText(cameras.empty() ? QString::fromStdString(kNoCameraFound) : QString());
  Refresh();
}

void TTwainForm::RefreshCamera(bool idle, bool running) {
  // True only when the current item carries an Id, which the placeholder does not.
  const bool cameras = !ui->cbxCamera->currentData().toString().isEmpty();
  // The camera can't be changed while it runs, but the button stays enabled so that it can stop
  // it.
  ui->cbxCamera->setEnabled(idle && cameras && !running);
  ui->btnCamera->setEnabled(idle && cameras);
}

void TTwainForm::StartCamera() {
  const std::string id = ui->cbxCamera->currentData().toString().toStdString();
  // On an empty Id or a failed start the button is set back to off, and the error is the feed's
  // own text, or kNoCameraFound when that is empty.
  if (id.empty() || !FCamera->Start(id)) {
    const QSignalBlocker quiet(ui->btnCamera);
    ui->btnCamera->setChecked(false);
    ShowError(FPrompts, FCamera->ErrorText().empty() ? kNoCameraFound : FCamera->ErrorText());
    Refresh();
    return;
  }
  // The first picture of this run makes a new TCameraCapture, and the clock starts again at zero
  // for the seconds fed to it.
  FCapture.reset();
  FCameraClock.start();
  ui->camView->SetPicture({});
  ui->camView->SetSheet(std::nullopt, false);
  ui->camView->SetNote("Starting the camera...");
  ui->stkView->setCurrentWidget(ui->camView);
  ui->btnCamera->setText("Stop Camera");
  ui->lblCamera->setText(QString::fromStdString(kCameraWaitingText));
  Refresh();
}

void TTwainForm::StopCamera() {
  FCamera->Stop();
  const QSignalBlocker quiet(ui->btnCamera);
  ui->btnCamera->setChecked(false);
  ui->btnCamera->setText("Use Camera");
  ui->stkView->setCurrentWidget(ui->imgView);
  ui->lblCamera->clear();
  Refresh();
}

void TTwainForm::CameraFrame(const QVideoFrame &frame) {
  // Frames that arrive after Stop are dropped.
  if (!FCamera->Running()) return;
  const double seconds = FCameraClock.nsecsElapsed() / 1e9;
  // While a look is in progress, no gray image is made; the empty one makes CameraPicture only
  // show the picture.
  CameraPicture(frame.toImage(), FLooking ? TGrayImage{} : GrayFromFrame(frame), seconds);
}

void TTwainForm::CameraPicture(const QImage &picture, const TGrayImage &gray, double seconds) {
  ui->camView->SetPicture(picture);
  // Only one look at a time: a busy finder or an empty gray image leaves the picture shown but not
  // looked at.
  if (FLooking || gray.Empty()) return;
  if (!FCapture) FCapture = std::make_unique<TCameraCapture>(CameraFinder);
  FLooking = true;
  TCameraCapture *capture = FCapture.get();
  // The worker gets the capture as a raw pointer and the gray image captured by value; its result
  // comes back through the watcher.
  FLookWatcher->setFuture(QtConcurrent::run([capture, gray, seconds] {
    TCameraLook look;
    look.Decision = capture->Feed(gray, seconds);
    look.Frame = gray;
    return look;
  }));
}

void TTwainForm::CameraLooked() {
  // Cleared first, so the next frame can start a new look.
  FLooking = false;
  TCameraLook look = FLookWatcher->result();
  const TCaptureState state = look.Decision.State;
  // These three states are passed to SetSheet as its second argument, together with the corners
  // when a sheet was found.
  const bool steady =
      state == TCaptureState::HoldStill || state == TCaptureState::Take || state == TCaptureState::Taken;
  ui->camView->SetSheet(look.Decision.Sighting.Found ? std::optional(look.Decision.Sighting.Corners) : std::nullopt,
                        steady);
  ui->lblCamera->setText(QString::fromStdString(look.Decision.Text));
  // Only Take saves a photo; every other state only updates the view and its text.
  if (state != TCaptureState::Take) return;
  // A photo that cannot be saved stops the camera: the next sheet would fail alike.
  Run([this, &look] {
    try {
      FLogic->SavePhoto(look.Frame);
    } catch (...) {
      StopCamera();
      // The exception is rethrown after stopping, so Run still receives it.
      throw;
    }
  });
}
