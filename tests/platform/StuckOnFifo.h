#pragma once
// Test support for files that may be FIFOs: a program that opens one waits
// for the other end for ever. The body runs on its own thread; when it has
// not returned within a few seconds, it is stuck on the FIFO, so the test
// opens both ends itself to let it go, and the check fails instead of
// hanging the test program.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <future>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

inline void MakeFifo(const std::string &path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path; }

// True when the body returned within the time; its assertions count either way.
inline bool ReturnsPromptly(const std::string &fifo, const std::function<void()> &body) {
  auto done = std::async(std::launch::async, body);
  if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) {
    done.get();
    return true;
  }
  // Both ends at once, again and again: a reader stuck in open gets past
  // it and sees the end of the file at the close; a writer's open returns,
  // and a write after the close fails instead of ending the test program.
  std::signal(SIGPIPE, SIG_IGN);
  for (int round = 0; round < 100 && done.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready;
       ++round) {
    const int both = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    if (both < 0) break;
    done.wait_for(std::chrono::milliseconds(50));
    char drain[4096];
    while (::read(both, drain, sizeof drain) > 0) {
    }
    ::close(both);
  }
  done.wait();
  return false;
}
