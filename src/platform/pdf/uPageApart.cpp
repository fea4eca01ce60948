/*
 * Runs one drawing in a forked child and gets its page back through a pipe, with a deadline on the
 * reading side. DrawPageApart forks while holding `quiet`; the child runs RunChild, which caps its
 * address space, draws, writes a THeader and then every row, and ends by _exit with 0 only when
 * all of it was written. The parent reads with ReadPage and ReadUntil against one deadline, kills
 * the child when no whole page arrived, and always reaps it. The header is copied as raw struct
 * bytes, which works because both ends are the same program.
 */
#include "uPageApart.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
// What the child sends: width, height, resolution in hundredths of a dot per
// inch, the source depth, then the page's words row by row.
struct THeader {
  int32_t Width = 0, Height = 0, XDpi100 = 0, YDpi100 = 0, Depth = 0;
};

bool WriteAll(int fd, const void *data, size_t size) {
  const char *p = static_cast<const char *>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n, size -= static_cast<size_t>(n);
  }
  return true;
}

// The address space the process holds now, so that the child's limit leaves
// room for what it inherited.
size_t AddressSpaceNow() {
  // The first field of statm is the whole program size in pages; if it cannot be read, pages stays
  // 0 and the child's limit is memoryBytes alone.
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0;
  statm >> pages;
  return pages * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

[[noreturn]] void RunChild(int fd, const std::function<std::optional<TBitPage>()> &draw, size_t memoryBytes) {
  // Inherited mappings count against RLIMIT_AS, so the limit is set above what is already held; an
  // allocation past it fails inside the child only.
  const rlim_t limit = static_cast<rlim_t>(AddressSpaceNow() + memoryBytes);
  const rlimit as{limit, limit};
  ::setrlimit(RLIMIT_AS, &as);
  std::optional<TBitPage> page;
  try {
    page = draw();
  } catch (...) {
    page.reset();
  }
  // Exit codes: 2 for no page (exception, nullopt or empty), 3 for a failed write, 0 for success;
  // the parent treats only 0 as success.
  if (!page || page->Empty()) ::_exit(2);
  // Rounded to hundredths: 300 dpi is sent as 30000 and read back as 300.0.
  const THeader h{page->Width(), page->Height(), static_cast<int32_t>(page->XResolution() * 100 + 0.5),
                  static_cast<int32_t>(page->YResolution() * 100 + 0.5), page->SourceDepth()};
  bool sent = WriteAll(fd, &h, sizeof h);
  for (int y = 0; sent && y < page->Height(); ++y)
    sent = WriteAll(fd, page->Line(y), static_cast<size_t>(page->WordsPerLine()) * sizeof(uint32_t));
  ::_exit(sent ? 0 : 3);
}

// Reads exactly `size` bytes before the deadline; false on timeout or end.
bool ReadUntil(int fd, void *data, size_t size, std::chrono::steady_clock::time_point deadline, bool &timedOut) {
  char *p = static_cast<char *>(data);
  while (size > 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return !(timedOut = true);
    pollfd pfd{fd, POLLIN, 0};
    // Waits at most a second at a time, so the deadline is checked again on every pass; a zero
    // result loops back to that check.
    const int ready = ::poll(&pfd, 1, static_cast<int>(std::min<long long>(left, 1000)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return false;
    if (ready == 0) continue;
    const ssize_t n = ::read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    // A zero read means the child closed the pipe or died before sending everything: a failure,
    // not a timeout.
    if (n <= 0) return false;
    p += n, size -= static_cast<size_t>(n);
  }
  return true;
}

std::optional<TBitPage> ReadPage(int fd, std::chrono::steady_clock::time_point deadline, bool &timedOut) {
  THeader h;
  if (!ReadUntil(fd, &h, sizeof h, deadline, timedOut) || h.Width <= 0 || h.Height <= 0) return std::nullopt;
  TBitPage page(h.Width, h.Height, h.XDpi100 / 100.0, h.YDpi100 / 100.0);
  page.SetSourceDepth(h.Depth);
  for (int y = 0; y < h.Height; ++y)
    if (!ReadUntil(fd, page.Line(y), static_cast<size_t>(page.WordsPerLine()) * sizeof(uint32_t), deadline, timedOut))
      return std::nullopt;
  return page;
}

bool EndedWell(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

TApartPage DrawPageApart(const std::function<std::optional<TBitPage>()> &draw, std::chrono::milliseconds limit,
                         std::mutex &quiet, size_t memoryBytes) {
  int fds[2];
  // O_CLOEXEC keeps these pipe ends out of any program this process later starts with exec.
  if (::pipe2(fds, O_CLOEXEC) != 0) return {};
  pid_t pid;
  {
    std::lock_guard<std::mutex> lock(quiet);
    // Forking only while `quiet` is held means no other thread is inside the drawing library, with
    // its locks taken, at the moment of the copy.
    pid = ::fork();
  }
  if (pid == 0) {
    ::close(fds[0]);
    RunChild(fds[1], draw, memoryBytes);
  }
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return {};
  }
  bool timedOut = false;
  std::optional<TBitPage> page = ReadPage(fds[0], std::chrono::steady_clock::now() + limit, timedOut);
  ::close(fds[0]);
  // The child may still be drawing or blocked writing; killing it lets the wait below return.
  if (!page) ::kill(pid, SIGKILL);
  const bool well = EndedWell(pid);
  // A timeout is reported before the exit status, which after SIGKILL is never a normal exit.
  if (timedOut) return {TApartOutcome::TimedOut, {}};
  if (!page || !well) return {};
  return {TApartOutcome::Drawn, std::move(*page)};
}
