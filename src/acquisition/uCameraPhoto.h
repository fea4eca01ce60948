#pragma once
// A camera's photo of a sheet saved as a scanned page would be: the next
// time-stamped name in the save folder, ending ".jpg", written to the trace
// log, kept as a JPEG of good quality for the photo reader.
#include "TGrayImage.h"
#include "uScanFileNames.h"

#include <string>

inline constexpr int kCameraJpegQuality = 92;

// Returns the photo's path. Raises EUserError naming the folder or file when
// it cannot be saved; nothing is then left behind under the new name.
std::string SaveCameraPhoto(TScanFileNamer &namer, const std::string &folder, const TGrayImage &photo);
