#pragma once
// Test support: a process file-size limit stands in for a full disk. While
// it lasts, writes past the given size fail with EFBIG (the signal the limit
// sends is ignored, as the programs ignore it).
#include "SafeFile.h"

#include <sys/resource.h>

struct TFileSizeLimit {
  rlimit Old{};
  explicit TFileSizeLimit(rlim_t bytes) {
    IgnoreFileSizeSignal();
    ::getrlimit(RLIMIT_FSIZE, &Old);
    rlimit r = Old;
    r.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &r);
  }
  ~TFileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &Old); }
  TFileSizeLimit(const TFileSizeLimit &) = delete;
  TFileSizeLimit &operator=(const TFileSizeLimit &) = delete;
};
