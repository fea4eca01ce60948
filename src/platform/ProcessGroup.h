#pragma once
// Running a helper program to its end: in a process group of its own, its
// input given from memory (through an unlinked private file, never the
// command line), its output and errors collected. Whatever is left of the
// group when the program has ended, or when it runs past its time, is ended
// too, so no helper outlives the call.
#include <string>
#include <vector>

struct TProcessResult {
  bool Started = false;  // false when the program could not be run at all
  bool TimedOut = false; // ended by us after timeoutSeconds
  int ExitCode = -1;     // when it exited by itself
  std::string Out, Err;
};

// argv[0] is the program's full path (no PATH search).
TProcessResult RunProcessGroup(const std::vector<std::string> &argv, const std::string &input, int timeoutSeconds);
