#pragma once
// A scan run off the window's thread: the device is read on a thread of its
// own and every event — each page, the progress of the page being read, the
// end — is handed to the owner through `post`, which runs it on the owner's
// thread. The owner stays responsive and handles pages one at a time; the
// next page is read only when the owner has handled the last one, so a stop
// asked meanwhile ends the run right there.
#include "TScanner.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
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
  void Abort();
  // Waits for the thread; only once the end was posted, or after Abort.
  void Wait();

private:
  void Run(int pages, bool feeder);
  void Handled(); // the owner is done with the last page
  void AwaitHandled();
  std::unique_ptr<TScanner> FScanner;
  TPost FPost;
  TEvents FEvents;
  TScanStop FStop;
  std::mutex FLock;
  std::condition_variable FWake;
  bool FPageOpen = false; // a page handed over and not yet handled
  std::thread FThread;
};
