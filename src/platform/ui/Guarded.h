#pragma once
// The one place where errors end: every handler of the start window and the
// wizard runs through Guarded, so an error shows the general error box and
// never crosses Qt's event loop.
#include "IPrompts.h"

#include <functional>

void Guarded(IPrompts &prompts, const std::function<void()> &handler);
