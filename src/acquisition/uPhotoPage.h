#pragma once
// A photographed answer sheet made into the page a scanner would have given:
// the sheet found by its printed marks, flattened to 200 dots per inch at its
// paper size, and made black and white against its own neighbourhood. The
// page is then read exactly as a scan is. A photo that would not give a
// trustworthy page is refused with a message naming the file and saying
// what to do.
#include "TBitPage.h"
#include "TGrayImage.h"
#include "uSheetSighting.h"

#include <string>

inline constexpr double kPhotoPageDpi = 200;
inline constexpr double kLeastPhotoDpi = 100;

// How sharp the printed edges of the flattened sheet are: the steepest step
// across a row mark's edge over the mark's contrast, the middle over marks.
// About 0.5 for a crisp photo; 0 when no contrast is seen.
double PrintSharpness(const TGrayImage &flat);

// The flattened grey sheet at kPhotoPageDpi for a sighting that was found.
TGrayImage FlattenSheet(const TGrayImage &picture, const TSheetSighting &sighting);

// The page from a photo already decoded; `name` (the file) is used in
// messages. Raises EUserError when the photo is refused.
TBitPage PhotoPage(const TGrayImage &picture, const std::string &name);

// The page from a photo file's bytes.
TBitPage PhotoFilePage(const std::string &bytes, const std::string &name);
