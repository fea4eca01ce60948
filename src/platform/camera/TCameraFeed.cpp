/*
 * Opens the camera with the given id through a Qt capture session that feeds a video sink. Frames
 * reach Arrived on the sink's thread, which keeps only the newest frame under a lock and queues
 * one Deliver at a time. Deliver runs on the feed's thread and emits FrameArrived. Stop tears down
 * camera, session and sink, and runs before each Start and on destruction.
 */
#include "TCameraFeed.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoSink>

namespace {
// The largest picture the camera gives, the faster of equal sizes.
QCameraFormat LargestFormat(const QCameraDevice &device) {
  QCameraFormat best;
  qint64 bestArea = 0;
  for (const QCameraFormat &format : device.videoFormats()) {
    const qint64 area = qint64(format.resolution().width()) * format.resolution().height();
    // Formats with zero area are never chosen. If there is no format at all, a null format is
    // returned and the camera's default stays.
    if (area > bestArea || (area == bestArea && format.maxFrameRate() > best.maxFrameRate())) {
      best = format;
      bestArea = area;
    }
  }
  return best;
}
} // namespace

TCameraFeed::TCameraFeed(QObject *parent) : QObject(parent) {}

TCameraFeed::~TCameraFeed() { Stop(); }

bool TCameraFeed::Start(const std::string &id) {
  // Starting again replaces any camera already running.
  Stop();
  FError.clear();
  for (const QCameraDevice &device : QMediaDevices::videoInputs()) {
    if (device.id().toStdString() != id) continue;
    FSession = std::make_unique<QMediaCaptureSession>();
    FCamera = std::make_unique<QCamera>(device);
    const QCameraFormat format = LargestFormat(device);
    if (!format.isNull()) FCamera->setCameraFormat(format);
    // The sink has this object as its Qt parent, and Stop also deletes it explicitly.
    FSink = new QVideoSink(this);
    FSession->setCamera(FCamera.get());
    FSession->setVideoSink(FSink);
    // A direct connection runs Arrived on whichever thread emits the frame, hence the mutex.
    connect(FSink, &QVideoSink::videoFrameChanged, this, &TCameraFeed::Arrived, Qt::DirectConnection);
    connect(
        FCamera.get(), &QCamera::errorOccurred, this,
        [this](QCamera::Error, const QString &text) { emit Failed(text); }, Qt::QueuedConnection);
    FCamera->start();
    return true;
  }
  FError = "The camera is no longer connected.";
  return false;
}

void TCameraFeed::Arrived(const QVideoFrame &frame) {
  QMutexLocker lock(&FNewestLock);
  FNewest = frame;
  // While a Deliver is pending, newer frames only replace FNewest: three frames before the owner's
  // thread runs give one delivery of the third.
  if (FDelivering) return;
  FDelivering = true;
  QMetaObject::invokeMethod(this, &TCameraFeed::Deliver, Qt::QueuedConnection);
}

void TCameraFeed::Deliver() {
  QVideoFrame frame;
  {
    QMutexLocker lock(&FNewestLock);
    frame = FNewest;
    // The stored frame is released so its buffer is not held until the next one arrives.
    FNewest = QVideoFrame();
    FDelivering = false;
  }
  // A delivery queued before Stop finds no camera and is dropped.
  if (Running() && frame.isValid()) emit FrameArrived(frame);
}

void TCameraFeed::Stop() {
  if (FCamera) FCamera->stop();
  // The sink is disconnected first so no Arrived runs during teardown.
  if (FSink) FSink->disconnect(this);
  if (FSession) {
    // Sink and camera are detached from the session before either is destroyed.
    FSession->setVideoSink(nullptr);
    FSession->setCamera(nullptr);
  }
  FCamera.reset();
  FSession.reset();
  delete FSink;
  FSink = nullptr;
}
