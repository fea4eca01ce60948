#pragma once
// What an image file's header says before anything is decoded: its format,
// and a refusal for a picture too large to be read at all. Shared by the
// sheet images and the photos.
#include "EImageError.h"

#include <string>

// The error for bytes that are no image this program reads.
EImageError UnreadableImage(const std::string &name);

// The file's format (Leptonica's IFF_ code). Raises EImageError for bytes
// that are no image, or for a picture larger than any `largerThan` ("answer
// sheet", "photo of a sheet") could be.
int CheckedImageFormat(const std::string &bytes, const std::string &name, const std::string &largerThan);
