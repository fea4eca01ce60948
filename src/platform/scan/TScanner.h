#pragma once
// Scanners as the program uses them: the devices the system finds, one open
// device with its options by name, the fixed one-bit set-up of a sheet scan
// and a page loop that hands over each page as soon as it is read.
//
// Every failure raises EScanError naming the device. Pages delivered before a
// failure have already been handed over.
#include "TBitPage.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Keeps the scanner library started while it lives. Without a holder the
// library starts and ends around each use, and every start looks for
// network scanners again, which can take seconds: a window that scans holds
// it for as long as it is open.
class TScanLibraryHold {
public:
  TScanLibraryHold(); // a library that cannot start is reported by its first use
  ~TScanLibraryHold();
  TScanLibraryHold(const TScanLibraryHold &) = delete;
  TScanLibraryHold &operator=(const TScanLibraryHold &) = delete;

private:
  bool FHeld = false;
};

struct TScanDevice {
  std::string Name, Vendor, Model, Type;
};

// The devices the scanner library finds (its configuration comes from the
// environment as usual).
std::vector<TScanDevice> ScanDevices();

enum class TScanOptionKind { Bool, Int, Fixed, String, Button, Group };

// One option of a device as its descriptor tells it.
struct TScanOption {
  std::string Name, Title, Description, Unit; // Unit: "mm", "dpi", "%", ...
  TScanOptionKind Kind = TScanOptionKind::Int;
  std::vector<std::string> Choices; // a string or number list; empty when free or a range
  bool HasRange = false;
  double Min = 0, Max = 0, Quant = 0;
  std::string Value;     // the current value as text ("" for buttons and groups)
  int Count = 1;         // values in the option (gamma tables hold many)
  bool Settable = false; // by software, and active now
};

// What a sheet scan asks of the device.
struct TScanRequest {
  int Dpi = 200;
  int Brightness = 0, Contrast = 0; // -1000..1000; 0 leaves the device's own
  bool UseFeeder = false;
  double AreaWidth = 8.5, AreaHeight = 11.0; // inches, from the top-left corner
};

// What the device was set to.
struct TScanSetup {
  double Dpi = 200;
  bool Feeder = false;            // a feeder source was chosen
  std::vector<std::string> Notes; // what could not be set as asked, for the user
};

// Between pages the loop asks whether to go on; Abort also ends a page.
struct TScanStop {
  std::atomic<bool> AfterPage{false};
  std::atomic<bool> Abort{false};
};

class TScanner {
public:
  using TPageSink = std::function<void(TBitPage page)>;
  using TProgress = std::function<void(int percent)>;

  explicit TScanner(const std::string &device);
  ~TScanner();
  TScanner(const TScanner &) = delete;
  TScanner &operator=(const TScanner &) = delete;

  const std::string &Device() const { return FDevice; }

  std::vector<TScanOption> Options() const;
  bool HasOption(const std::string &name) const;
  std::string OptionText(const std::string &name) const;
  // Sets an option from text: yes/no for switches, numbers, one of the
  // listed strings; a button is pressed.
  void SetOption(const std::string &name, const std::string &value);

  // One bit per pixel (mode "Lineart" where offered, else "Gray" at depth
  // 1), the resolution, brightness and contrast where the device has them,
  // the scan area and, when asked, the feeder.
  TScanSetup Configure(const TScanRequest &request);

  // Reads pages until `pages` are read (-1: until the feeder is empty; a
  // device without a feeder then gives one page), the device has no more
  // documents, or `stop` asks. Returns the number of pages read.
  int ScanPages(int pages, bool feeder, const TPageSink &onPage, const TProgress &progress, TScanStop &stop);

private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
  std::string FDevice;
};
