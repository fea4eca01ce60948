#include "TraceLog.h"

namespace {
std::function<void(const std::string &)> &Sink() {
  static std::function<void(const std::string &)> sink;
  return sink;
}
} // namespace

void SetTraceSink(std::function<void(const std::string &)> sink) { Sink() = std::move(sink); }

void TraceWrite(const std::string &message) {
  if (!Sink()) return;
  // Called through a copy: a sink may switch tracing off while it runs.
  const std::function<void(const std::string &)> sink = Sink();
  sink(message);
}

bool TraceOn() { return static_cast<bool>(Sink()); }
