#pragma once
// The recognition options shared by the commands that read sheets:
// --am, --rm (percent) and --width (inches).
#include "CliArgs.h"

struct TCliRecogOptions {
  double AM = 22, RM = 70, Width = 8.5;
};

// The options given, or the defaults; a page width the recogniser cannot
// work with is refused (ECliUsage).
TCliRecogOptions RecogOptions(const TCliArgs &args);
