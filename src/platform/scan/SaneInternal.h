#pragma once
// Inside the scan folder only: the SANE library's lifetime, option access by
// name and the conversion of its frames to one-bit pages.
#include "TBitPage.h"
#include "TScanner.h"

#include <sane/sane.h>

#include <optional>
#include <string>
#include <vector>

// Keeps the library initialised while any holder lives; the last one ends it.
// A back end keeps its option values from one opening of a device to the next
// while the library runs, and a fresh start brings back its defaults.
class TSaneUse {
public:
  TSaneUse();
  ~TSaneUse();
  TSaneUse(const TSaneUse &) = delete;
  TSaneUse &operator=(const TSaneUse &) = delete;
  static void Start(); // raises EScanError when the library cannot start
  static void End();
};

std::string StatusText(SANE_Status status);

// The "C" number format for this thread while it lives. Back ends read their
// configuration files and option values with the C library's number
// functions, which follow the program's locale: under a decimal-comma locale
// "279.5" would read as 279.
class TCNumbers {
public:
  TCNumbers();
  ~TCNumbers();
  TCNumbers(const TCNumbers &) = delete;
  TCNumbers &operator=(const TCNumbers &) = delete;

private:
  void *FPrevious;
};

// Options of an open handle, looked up by name each time: setting one may
// change the others (SANE reloads them).
class TSaneOptions {
public:
  TSaneOptions(SANE_Handle handle, const std::string &device) : FHandle(handle), FDevice(device) {}

  int Find(const std::string &name) const; // 0 when absent
  const SANE_Option_Descriptor *Descriptor(int index) const;
  bool Settable(int index) const;
  TScanOption Describe(int index) const;
  std::vector<TScanOption> All() const;

  // Numbers (fixed-point ones as their value) and strings.
  double Number(int index) const;
  std::string Text(int index) const;
  void SetNumber(int index, double value);
  void SetText(int index, const std::string &value);
  void SetFromText(int index, const std::string &value);

  // The listed strings of a string option.
  std::vector<std::string> StringList(int index) const;
  // The allowed value nearest to `value` (a word list, or a range with its step).
  double Nearest(int index, double value) const;

private:
  void Control(int index, SANE_Action action, void *value, const std::string &what) const;
  std::string Name(int index) const;
  SANE_Handle FHandle;
  std::string FDevice;
};

// A page read in one frame: the bytes as SANE delivered them.
struct TSaneFrame {
  SANE_Parameters Params{};
  std::vector<unsigned char> Bytes;
};

// One-bit data is copied (set bit = black, leftmost pixel first); grey and
// colour are made one-bit by error diffusion.
TBitPage PageFromFrame(const TSaneFrame &frame, double dpi, const std::string &device);
