/*
 * Runs a helper program to its end. Its input goes in through an unlinked temporary file on stdin,
 * its output and errors come back through close-on-exec pipes, and it leads a process group of its
 * own. Collect drains both pipes until they close or the deadline passes. Reap then waits and
 * signals the whole group, first with SIGTERM and five seconds later with SIGKILL.
 */
#include "ProcessGroup.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>

namespace {
using TClock = std::chrono::steady_clock;

// The input as a private file already unlinked, positioned at its start.
int InputFile(const std::string &input) {
  char name[] = "/tmp/tallymere-input-XXXXXX";
  const int fd = mkostemp(name, O_CLOEXEC);
  if (fd < 0) return -1;
  // Once unlinked, the file lives on only through the descriptor, which the child gets as stdin.
  unlink(name);
  size_t done = 0;
  while (done < input.size()) {
    const ssize_t n = write(fd, input.data() + done, input.size() - done);
    if (n <= 0) {
      close(fd);
      return -1;
    }
    done += size_t(n);
  }
  // Rewound so that the child reads the input from its start.
  lseek(fd, 0, SEEK_SET);
  return fd;
}

// Only calls that are safe between fork and exec.
[[noreturn]] void RunChild(char *const *args, int in, int out, int err) {
  // The parent calls setpgid too, so the group exists whichever side runs first.
  setpgid(0, 0);
  dup2(in, 0), dup2(out, 1), dup2(err, 2);
  execv(args[0], args);
  // 127 marks a program that could not be run.
  _exit(127);
}

// Reads both pipes until they close or the deadline passes.
bool Collect(int out, int err, TProcessResult &r, TClock::time_point deadline) {
  pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
  std::string *into[2] = {&r.Out, &r.Err};
  int open = 2;
  while (open > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
    // The deadline covers the whole collection, not each single read.
    if (left <= 0) return false;
    if (poll(fds, 2, int(left)) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buf[4096];
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        into[i]->append(buf, size_t(n));
      } else {
        fds[i].fd = -1;
        --open;
      }
    }
  }
  return true;
}

// Waits for the program; past the deadline asks its group to stop, and
// forces it a few seconds later.
void Reap(pid_t pid, TProcessResult &r, TClock::time_point deadline) {
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (TClock::now() > deadline) {
      // A negative pid addresses the whole group. The first overrun sends SIGTERM and allows five
      // more seconds, and a later overrun sends SIGKILL.
      kill(-pid, r.TimedOut ? SIGKILL : SIGTERM);
      if (!r.TimedOut) deadline = TClock::now() + std::chrono::seconds(5);
      r.TimedOut = true;
    }
    usleep(20000);
  }
  // ExitCode stays -1 for a run that timed out or was ended by a signal.
  if (!r.TimedOut && WIFEXITED(status)) r.ExitCode = WEXITSTATUS(status);
  kill(-pid, SIGKILL); // anything the program left behind in its group
}
} // namespace

TProcessResult RunProcessGroup(const std::vector<std::string> &argv, const std::string &input, int timeoutSeconds) {
  TProcessResult r;
  if (argv.empty() || access(argv[0].c_str(), X_OK) != 0) return r;
  std::vector<char *> args;
  for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
  args.push_back(nullptr);
  const int in = InputFile(input);
  if (in < 0) return r;
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0) return close(in), r;
  if (pipe2(err, O_CLOEXEC) != 0) return close(in), close(out[0]), close(out[1]), r;
  const pid_t pid = fork();
  if (pid == 0) RunChild(args.data(), in, out[1], err[1]);
  // The parent closes its copies of the write ends, or the pipes would never report end of file.
  close(in), close(out[1]), close(err[1]);
  if (pid < 0) {
    close(out[0]), close(err[0]);
    return r;
  }
  setpgid(pid, pid);
  r.Started = true;
  auto deadline = TClock::now() + std::chrono::seconds(timeoutSeconds);
  if (!Collect(out[0], err[0], r, deadline)) {
    r.TimedOut = true;
    kill(-pid, SIGTERM);
    deadline = TClock::now() + std::chrono::seconds(5);
  }
  close(out[0]), close(err[0]);
  Reap(pid, r, deadline);
  return r;
}
