/*
 * Gives the local time, or the clock a test installed through SetLocalClock, which is kept in one
 * function-local static.
 */
#include "LocalClock.h"

#include <chrono>
#include <ctime>

namespace {
std::function<TLocalTime()> &Override() {
  static std::function<TLocalTime()> clock;
  return clock;
}

TLocalTime SystemNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  // tm_year counts from 1900 and tm_mon from 0, so both are adjusted.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, ms};
}
} // namespace

TLocalTime LocalNow() { return Override() ? Override()() : SystemNow(); }

void SetLocalClock(std::function<TLocalTime()> clock) { Override() = std::move(clock); }
