/*
 * Lists Qt's video inputs as id and description pairs converted to std::string, in the order Qt
 * returns them.
 */
#include "CameraDevices.h"

#include <QCameraDevice>
#include <QMediaDevices>

std::vector<TCameraDevice> CameraDevices() {
  std::vector<TCameraDevice> devices;
  for (const QCameraDevice &camera : QMediaDevices::videoInputs())
    devices.push_back({camera.id().toStdString(), camera.description().toStdString()});
  return devices;
}
