#include "uScanPageSaver.h"

#include "EUserError.h"
#include "uDeskew.h"
#include "uTiffPages.h"

#include <charconv>

// "%8.2f" with the point whatever the locale, as every number the program writes.
std::string SkewStatus(double angle) {
  char number[32];
  const auto end = std::to_chars(number, number + sizeof number, angle, std::chars_format::fixed, 2).ptr;
  std::string text(number, end);
  if (text.size() < 8) text.insert(0, 8 - text.size(), ' ');
  return "Skew value (in degree) is " + text;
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
  return FNamer.Write(FFolder, ".tif", [&page](const std::string &path) { WriteTiffPage(path, page); });
}
