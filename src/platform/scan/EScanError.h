#pragma once
// A scanner that cannot be found, opened, set up or read to the end. The
// message names the device and says what went wrong.
#include "EUserError.h"

class EScanError : public EUserError {
public:
  using EUserError::EUserError;
};
