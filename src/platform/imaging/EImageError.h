#pragma once
// An image file that cannot be read or written: missing, damaged, or not an
// image at all. Carries the message the user sees.
#include "EUserError.h"

class EImageError : public EUserError {
public:
  using EUserError::EUserError;
};
