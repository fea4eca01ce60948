#include "uScanJob.h"

TScanJob::TScanJob(std::unique_ptr<TScanner> scanner, int pages, bool feeder, TPost post, TEvents events)
    : FScanner(std::move(scanner)), FPost(std::move(post)), FEvents(std::move(events)) {
  FThread = std::thread([this, pages, feeder] { Run(pages, feeder); });
}

TScanJob::~TScanJob() {
  Abort();
  Wait();
}

void TScanJob::Wait() {
  if (FThread.joinable()) FThread.join();
}

void TScanJob::Run(int pages, bool feeder) {
  std::string error;
  int pageNo = 1;
  try {
    FScanner->ScanPages(
        pages, feeder,
        [this, &pageNo](TBitPage page) {
          ++pageNo;
          FPost([events = FEvents, page = std::move(page)] { events.Page(page); });
        },
        [this, &pageNo](int percent) {
          FPost([events = FEvents, percent, no = pageNo] { events.Progress(percent, no); });
        },
        FStop);
  } catch (const std::exception &e) {
    error = e.what();
  }
  FScanner.reset(); // the device is free again before the owner hears of the end
  FPost([events = FEvents, error] { events.Finished(error); });
}
