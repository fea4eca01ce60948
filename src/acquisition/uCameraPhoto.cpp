#include "uCameraPhoto.h"

#include "SafeFile.h"
#include "TraceLog.h"
#include "uPhotoDecode.h"

#include <filesystem>

std::string SaveCameraPhoto(TScanFileNamer &namer, const std::string &folder, const TGrayImage &photo) {
  const std::string bytes = EncodeGrayJpeg(photo, kCameraJpegQuality);
  const std::string path = namer.Reserve(folder, ".jpg");
  TraceWrite("SaveFile: " + path);
  try {
    WriteFileSafely(path, bytes);
  } catch (...) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    throw;
  }
  return path;
}
