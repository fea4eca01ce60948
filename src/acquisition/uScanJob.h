#pragma once
// A scan run off the window's thread: the device is read on a thread of its
// own and every event — each page, the progress of the page being read, the
// end — is handed to the owner through `post`, which runs it on the owner's
// thread. The owner stays responsive and handles pages one at a time.
#include "TScanner.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>

class TScanJob {
public:
  using TPost = std::function<void(std::function<void()>)>;
  struct TEvents {
    std::function<void(TBitPage)> Page;
    std::function<void(int percent, int pageNo)> Progress;
    std::function<void(const std::string &error)> Finished; // "" when the run ended normally
  };

  // Starts at once; `pages` -1 for every page of the feeder.
  TScanJob(std::unique_ptr<TScanner> scanner, int pages, bool feeder, TPost post, TEvents events);
  // Stops the device (mid-page if need be) and waits for the thread.
  ~TScanJob();
  TScanJob(const TScanJob &) = delete;
  TScanJob &operator=(const TScanJob &) = delete;

  // Ends the run when the page being read is done.
  void StopAfterPage() { FStop.AfterPage = true; }
  void Abort() { FStop.Abort = true; }
  void Wait();

private:
  void Run(int pages, bool feeder);
  std::unique_ptr<TScanner> FScanner;
  TPost FPost;
  TEvents FEvents;
  TScanStop FStop;
  std::thread FThread;
};
