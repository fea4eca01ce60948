#pragma once
// TCameraFeed: one running camera and its frames. Starting never waits for
// the device: frames and failures arrive later as signals on the owner's
// thread. Frames are taken at the camera's largest picture size, since the
// sheet on a photo needs enough dots per inch to be read. Frames the owner
// has no time for are dropped: only the newest waits to be delivered, so a
// slow owner never falls behind the camera.
#include <QObject>
#include <QVideoFrame>

#include <QMutex>

#include <memory>
#include <string>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

class TCameraFeed : public QObject {
  Q_OBJECT
public:
  explicit TCameraFeed(QObject *parent = nullptr);
  ~TCameraFeed() override;

  // False, with the reason in ErrorText, when the camera is not listed.
  bool Start(const std::string &id);
  void Stop();
  bool Running() const { return FCamera != nullptr; }
  const std::string &ErrorText() const { return FError; }

signals:
  void FrameArrived(const QVideoFrame &frame);
  void Failed(const QString &reason);

private:
  void Arrived(const QVideoFrame &frame); // on whatever thread the camera delivers
  void Deliver();

  std::unique_ptr<QMediaCaptureSession> FSession;
  std::unique_ptr<QCamera> FCamera;
  QVideoSink *FSink = nullptr;
  std::string FError;
  QMutex FNewestLock;
  QVideoFrame FNewest;
  bool FDelivering = false; // a delivery is on its way to the owner
};
