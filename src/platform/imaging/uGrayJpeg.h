#pragma once
// A grey picture as a JPEG file's bytes: how a camera's photo of a sheet is
// kept, for the photo reader to flatten and score later.
#include "TGrayImage.h"

#include <string>

// Raises EImageError when the picture is empty or cannot be encoded.
std::string EncodeGrayJpeg(const TGrayImage &picture, int quality);
