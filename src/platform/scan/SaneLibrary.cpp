/*
 * Counts the users of the SANE library under one mutex, so the library starts with the first user
 * and exits with the last. Each start and end switches the calling thread to the "C" number format
 * for the length of the call. ScanDevices holds its own use while it lists what the library finds.
 */
#include "EScanError.h"
#include "SaneInternal.h"

#include <clocale>
#include <locale.h>
#include <mutex>

namespace {
// Function-local statics are built on first call, so the lock and the count exist before any
// holder uses them.
std::mutex &Lock() {
  static std::mutex lock;
  return lock;
}
int &Users() {
  static int users = 0;
  return users;
}
} // namespace

TCNumbers::TCNumbers() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
  // uselocale changes only this thread's locale and returns the one in force, which the destructor
  // puts back.
  FPrevious = uselocale(c);
}

TCNumbers::~TCNumbers() { uselocale(static_cast<locale_t>(FPrevious)); }

TSaneUse::TSaneUse() { Start(); }
TSaneUse::~TSaneUse() { End(); }

void TSaneUse::Start() {
  TCNumbers numbers;
  std::lock_guard<std::mutex> guard(Lock());
  if (Users() == 0) {
    SANE_Int version = 0;
    SANE_Status status = sane_init(&version, nullptr);
    if (status != SANE_STATUS_GOOD)
      throw EScanError("The scanner library could not be started: " + StatusText(status) + ".");
  }
  // Reached only after a successful start, so a failed sane_init leaves the count at zero and the
  // next use tries again.
  ++Users();
}

void TSaneUse::End() {
  TCNumbers numbers;
  std::lock_guard<std::mutex> guard(Lock());
  if (--Users() == 0) sane_exit();
}

TScanLibraryHold::TScanLibraryHold() {
  try {
    TSaneUse::Start();
    // FHeld stays false when the start throws, so the destructor ends only a use it began.
    FHeld = true;
  } catch (const EScanError &) {
  }
}

TScanLibraryHold::~TScanLibraryHold() {
  if (FHeld) TSaneUse::End();
}

std::string StatusText(SANE_Status status) { return sane_strstatus(status); }

std::vector<TScanDevice> ScanDevices() {
  TSaneUse use;
  TCNumbers numbers;
  const SANE_Device **list = nullptr;
  // SANE_FALSE asks for network devices as well. The list belongs to the library, so its strings
  // are copied before the use ends, and null fields become empty strings.
  SANE_Status status = sane_get_devices(&list, SANE_FALSE);
  if (status != SANE_STATUS_GOOD) throw EScanError("The scanners could not be listed: " + StatusText(status) + ".");
  std::vector<TScanDevice> devices;
  auto text = [](const char *s) { return std::string(s ? s : ""); };
  for (int i = 0; list && list[i]; ++i)
    devices.push_back({text(list[i]->name), text(list[i]->vendor), text(list[i]->model), text(list[i]->type)});
  return devices;
}
