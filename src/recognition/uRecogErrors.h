#pragma once
// The errors that end recognising an image. Each carries the text the user
// sees in the general error box.
#include "EUserError.h"

class ERecognitionError : public EUserError {
public:
  using EUserError::EUserError;
};

inline constexpr const char *kNoTopEdgeMessage = "Could not find top edge of paper.  Invalid scan.";
inline constexpr const char *kNoLeftEdgeMessage = "Could not find left edge of paper.  Invalid scan.";
inline constexpr const char *kNoLeftMarkMessage =
    "Cannot Find Left Reference mark. Invalid graphic or bad scan.  Cannot Score Image.";
inline constexpr const char *kNoRightMarkMessage =
    "Cannot Find Right Reference mark. Invalid graphic or bad scan.  Cannot Score Image.";
inline constexpr const char *kNotBiTonalMessage = "Invalid file format, must be bi-tonal (Black an White)";
inline constexpr const char *kNoPageMessage = "The image holds no page to read.";
