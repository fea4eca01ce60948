// Helper programs run to their end, with nothing of them left behind.
#include "ProcessGroup.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <signal.h>
#include <thread>

namespace {
// Whether the process is gone (waiting a little for it to be reaped).
bool Gone(pid_t pid) {
  for (int i = 0; i < 100; ++i) {
    if (kill(pid, 0) != 0 && errno == ESRCH) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}
} // namespace

TEST(ProcessGroup, InputOutputErrorsAndExitStatus) {
  TProcessResult r = RunProcessGroup({"/bin/sh", "-c", "cat; echo oops >&2; exit 3"}, "line 1\nline 2\n", 10);
  EXPECT_TRUE(r.Started);
  EXPECT_FALSE(r.TimedOut);
  EXPECT_EQ(r.ExitCode, 3);
  EXPECT_EQ(r.Out, "line 1\nline 2\n");
  EXPECT_EQ(r.Err, "oops\n");

  EXPECT_FALSE(RunProcessGroup({"/no/such/program"}, "", 10).Started);
}

TEST(ProcessGroup, WhatTheProgramLeavesInItsGroupIsEnded) {
  // The program ends at once, its background child would run on.
  TProcessResult r = RunProcessGroup({"/bin/sh", "-c", "sleep 30 >/dev/null 2>&1 & echo $!"}, "", 10);
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_TRUE(Gone(std::stoi(r.Out)));
}

TEST(ProcessGroup, AProgramPastItsTimeIsEndedWithItsChildren) {
  const auto start = std::chrono::steady_clock::now();
  TProcessResult r = RunProcessGroup({"/bin/sh", "-c", "sleep 30 & echo $!; wait"}, "", 1);
  EXPECT_TRUE(r.TimedOut);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_TRUE(Gone(std::stoi(r.Out)));
}
