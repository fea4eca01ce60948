#pragma once
// Drawing a page in a child process of its own, so that a page that never
// ends drawing (millions of strokes), needs runaway memory or crashes the
// drawing library costs the program nothing but that page: the drawing
// library cannot be interrupted once it has started, a process can.
//
// The child is a copy of this process made by fork(); it draws, sends the
// page's bits back through a pipe and ends without running any clean-up.
// Callers hold `quiet` whenever they use the drawing library themselves, so
// that no other thread of this process is inside it at the moment of the
// copy.
#include "TBitPage.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

enum class TApartOutcome {
  Drawn,    // the page came back
  Failed,   // the drawing gave no page, ran out of memory or crashed
  TimedOut, // the drawing took longer than the limit and was ended
};

struct TApartPage {
  TApartOutcome Outcome = TApartOutcome::Failed;
  TBitPage Page;
};

// Runs `draw` in the child (nullopt: no page) and waits at most `limit` for
// its page. The child may use at most about `memoryBytes` more memory than
// this process holds now.
TApartPage DrawPageApart(const std::function<std::optional<TBitPage>()> &draw, std::chrono::milliseconds limit,
                         std::mutex &quiet, size_t memoryBytes);
