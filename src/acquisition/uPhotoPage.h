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

// How crisp the print of the flattened sheet is: how light the narrow gaps
// between row marks stay between the marks' black and the blank margin
// beside them (0..1), the middle over the marks. Near 1 for a crisp photo;
// blur greys the gaps as it runs print into the next bubble's place.
double PrintSharpness(const TGrayImage &flat);
inline constexpr double kLeastSharpness = 0.9;

// The flattened grey sheet at kPhotoPageDpi for a sighting that was found.
TGrayImage FlattenSheet(const TGrayImage &picture, const TSheetSighting &sighting);

// The page from a photo already decoded; `name` (the file) is used in
// messages. Raises EUserError when the photo is refused.
TBitPage PhotoPage(const TGrayImage &picture, const std::string &name);

// The page from a photo file's bytes.
TBitPage PhotoFilePage(const std::string &bytes, const std::string &name);
