#pragma once
// Photos (JPEG, PNG) as grey pictures, turned upright as the camera's
// orientation tag says. JPEG photos are decoded for their brightness only,
// which is all the sheet finder looks at and much quicker than colour.
#include "TGrayImage.h"

#include <string>

// `bytes` is the whole file; `name` is used in messages only. Raises
// EImageError naming the file when it is no photo this program reads or is
// larger than any camera's.
TGrayImage DecodePhoto(const std::string &bytes, const std::string &name);

// The orientation a JPEG's EXIF block gives (1..8, as the tag counts), 1 when
// there is none or it cannot be read.
int ExifOrientation(const std::string &bytes);

// The picture as it is meant to be seen, for an EXIF orientation 1..8.
TGrayImage Oriented(const TGrayImage &picture, int orientation);

// The picture as JPEG bytes of the given quality (1..100): a camera's photo
// as it is kept, and the photos the tests and benchmarks make. In colour, it
// is stored as a phone stores photos (brightness and two colour planes),
// every pixel grey. Raises EImageError when the picture is empty or cannot
// be encoded.
std::string EncodeGrayJpeg(const TGrayImage &picture, int quality, bool colour = false);
