/*
 * Runs a scanner on a worker thread and passes its pages, progress and end to the owner through
 * FPost. For each page the worker marks a page open and posts a task that delivers it and calls
 * Handled. It then blocks in AwaitHandled until that task has run or Abort was called; both wake
 * it through FWake under FLock.
 */
#include "uScanJob.h"

TScanJob::TScanJob(std::unique_ptr<TScanner> scanner, int pages, bool feeder, TPost post, TEvents events)
    : FScanner(std::move(scanner)), FPost(std::move(post)), FEvents(std::move(events)) {
  FThread = std::thread([this, pages, feeder] { Run(pages, feeder); });
}

TScanJob::~TScanJob() {
  Abort();
  Wait();
}

void TScanJob::Abort() {
  std::lock_guard<std::mutex> lock(FLock);
  FStop.Abort = true;
  FWake.notify_all();
}

void TScanJob::Wait() {
  if (FThread.joinable()) FThread.join();
}

void TScanJob::Handled() {
  std::lock_guard<std::mutex> lock(FLock);
  FPageOpen = false;
  FWake.notify_all();
}

void TScanJob::AwaitHandled() {
  std::unique_lock<std::mutex> lock(FLock);
  FWake.wait(lock, [this] { return !FPageOpen || FStop.Abort; });
}

void TScanJob::Run(int pages, bool feeder) {
  std::string error;
  int pageNo = 1;
  try {
    FScanner->ScanPages(
        pages, feeder,
        [this, &pageNo](TBitPage page) {
          ++pageNo;
          {
            std::lock_guard<std::mutex> lock(FLock);
            FPageOpen = true;
          }
          FPost([this, page = std::move(page)] {
            FEvents.Page(page);
            Handled();
          });
          AwaitHandled();
        },
        [this, &pageNo](int percent) {
          // Progress copies the events and the current page number into the task, so the posted
          // call reads no field of the job.
          FPost([events = FEvents, percent, no = pageNo] { events.Progress(percent, no); });
        },
        FStop);
  } catch (const std::exception &e) {
    error = e.what();
  }
  FScanner.reset(); // the device is free again before the owner hears of the end
  FPost([events = FEvents, error] { events.Finished(error); });
}
