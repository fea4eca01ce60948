#pragma once
// The computer's cameras as the system lists them; an empty list when there
// are none (or no camera support), at once and without waiting for devices.
#include <string>
#include <vector>

struct TCameraDevice {
  std::string Id;   // the system's identifier, to open the camera by
  std::string Name; // what the teacher sees
};

std::vector<TCameraDevice> CameraDevices();
