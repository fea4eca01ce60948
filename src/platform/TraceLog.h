#pragma once
// The trace log seam: logic writes milestone lines with TraceWrite; the
// shell's trace log installs the sink when the trace switch is given.
// Without a sink, writing does nothing.
#include <functional>
#include <string>

void SetTraceSink(std::function<void(const std::string &)> sink); // empty = off
void TraceWrite(const std::string &message);
bool TraceOn();
