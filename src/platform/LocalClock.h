#pragma once
// The clock seam: the local date and time to the millisecond, for names
// stamped with the moment they were made. Real by default; a test may set
// its own clock.
#include <functional>

struct TLocalTime {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

TLocalTime LocalNow();
void SetLocalClock(std::function<TLocalTime()> clock); // empty restores the real clock
