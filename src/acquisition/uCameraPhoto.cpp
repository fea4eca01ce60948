/*
 * Encodes the photo as a grey JPEG at kCameraJpegQuality and writes it under the namer's next
 * ".jpg" name.
 */
#include "uCameraPhoto.h"

#include "SafeFile.h"
#include "uPhotoDecode.h"

std::string SaveCameraPhoto(TScanFileNamer &namer, const std::string &folder, const TGrayImage &photo) {
  const std::string bytes = EncodeGrayJpeg(photo, kCameraJpegQuality);
  return namer.Write(folder, ".jpg", [&bytes](const std::string &path) { WriteFileSafely(path, bytes); });
}
