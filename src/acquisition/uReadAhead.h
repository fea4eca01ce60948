#pragma once
// Work done ahead on several cores and taken in order: jobs 0, 1, 2, ... run
// on worker threads in index order, at most a few per worker ahead of the
// last job taken, so memory stays that of a few results however many jobs
// there are. The taker takes results in rising index order (it may skip
// some); a job that raised gives its error again when it is taken. Dropping
// the read-ahead stops the workers after their current job and discards
// what they read.
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

template <class T> class TReadAhead {
public:
  // `job(index, worker)` runs on worker `worker` (0 to workers − 1); a worker
  // calls it with its own number only, so state kept per worker needs no lock.
  using TJob = std::function<T(size_t index, int worker)>;

  TReadAhead(size_t count, TJob job, int workers)
      : FJob(std::move(job)), FWindow(4 * static_cast<size_t>(std::max(1, workers))), FSlots(count) {
    for (int w = 0; w < std::max(1, workers); ++w) FWorkers.emplace_back([this, w] { Work(w); });
  }
  ~TReadAhead() {
    {
      std::lock_guard<std::mutex> lock(FLock);
      FStop = true;
    }
    FChanged.notify_all();
    for (std::thread &t : FWorkers) t.join();
  }
  TReadAhead(const TReadAhead &) = delete;
  TReadAhead &operator=(const TReadAhead &) = delete;

  size_t Count() const { return FSlots.size(); }
  // Whether job `index` may still be taken (not taken or skipped over).
  bool Open(size_t index) const {
    std::lock_guard<std::mutex> lock(FLock);
    return index >= FTaken && index < FSlots.size();
  }

  // Waits for job `index` and gives its result, or raises its error. Jobs
  // before it that were not taken are dropped.
  T Take(size_t index) {
    TSlot slot;
    {
      std::unique_lock<std::mutex> lock(FLock);
      FTaken = std::max(FTaken, index); // the workers may read on past the skipped ones
      FChanged.notify_all();
      FChanged.wait(lock, [&] { return FSlots[index].Done; });
      slot = std::move(FSlots[index]);
      FSlots[index] = TSlot{};
      FTaken = index + 1;
    }
    FChanged.notify_all();
    if (slot.Error) std::rethrow_exception(slot.Error);
    return std::move(*slot.Result);
  }

private:
  struct TSlot {
    bool Done = false;
    std::optional<T> Result;
    std::exception_ptr Error;
  };

  void Work(int worker) {
    for (;;) {
      size_t index;
      {
        std::unique_lock<std::mutex> lock(FLock);
        FChanged.wait(lock, [this] { return FStop || FNext >= FSlots.size() || FNext < FTaken + FWindow; });
        if (FStop || FNext >= FSlots.size()) return;
        index = std::max(FNext, FTaken);
        FNext = index + 1;
      }
      TSlot slot;
      slot.Done = true;
      try {
        slot.Result.emplace(FJob(index, worker));
      } catch (...) {
        slot.Error = std::current_exception();
      }
      {
        std::lock_guard<std::mutex> lock(FLock);
        if (index >= FTaken) FSlots[index] = std::move(slot); // else skipped while it was read
      }
      FChanged.notify_all();
    }
  }

  const TJob FJob;
  const size_t FWindow;
  std::vector<TSlot> FSlots;
  mutable std::mutex FLock;
  std::condition_variable FChanged;
  size_t FNext = 0, FTaken = 0;
  bool FStop = false;
  std::vector<std::thread> FWorkers;
};
