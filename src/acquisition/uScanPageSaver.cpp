#include "uScanPageSaver.h"

#include "EUserError.h"
#include "TraceLog.h"
#include "uDeskew.h"
#include "uImageFile.h"

#include <cstdio>
#include <filesystem>

std::string SkewStatus(double angle) {
  char text[64];
  std::snprintf(text, sizeof text, "Skew value (in degree) is %8.2f", angle);
  return text;
}

void TScanPageSaver::Straighten(TBitPage &page) {
  if (Status) Status(kDeskewingStatus);
  TSkew skew;
  try {
    page = DeskewPage(page, skew);
  } catch (const EUserError &) {
    skew = {}; // the page is saved as it came
  }
  if (Status) Status(SkewStatus(skew.Found ? skew.Angle : 0.0));
}

std::string TScanPageSaver::Save(TBitPage &page) {
  if (FDeskew) Straighten(page);
  const std::string path = FNamer.Reserve(FFolder);
  TraceWrite("SaveFile: " + path);
  try {
    SaveTiffG4(path, page);
  } catch (...) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    throw;
  }
  return path;
}
