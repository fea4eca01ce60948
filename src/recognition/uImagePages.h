#pragma once
// The pages of a loaded image, one per frame, as both recognisers take them.
#include "TBitPage.h"

#include <vector>

using TImagePages = std::vector<TBitPage>;
