/*
 * Opens one SANE device and drives it: its options by name, the one-bit sheet set-up of Configure
 * and the page loop of ScanPages. TImpl holds the library use, the handle, its option access and
 * the resolution that pages are stamped with. That resolution is recorded by Configure or by
 * setting "resolution" through SetOption; otherwise ScanPages reads it from the device. For each
 * page, ScanPages calls start, ReadFrame and cancel, and hands each finished frame through
 * PageFromFrame to the sink before the next start.
 */
#include "TScanner.h"

#include "EScanError.h"
#include "SaneInternal.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace {
std::string Lower(std::string s) {
  for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The first listed string equal to one of `wanted` (without regard to case),
// or containing one of `parts`.
std::optional<std::string> Pick(const std::vector<std::string> &list, const std::vector<std::string> &wanted,
                                const std::vector<std::string> &parts = {}) {
  // Exact matches come first and follow the order of `wanted`, so an earlier wanted name beats a
  // later one wherever they sit in the list. Substring matches skip any entry naming duplex: from
  // "Flatbed", "ADF Front" and "ADF Duplex" with the part "adf", "ADF Front" is picked.
  for (const std::string &w : wanted)
    for (const std::string &s : list)
      if (Lower(s) == Lower(w)) return s;
  for (const std::string &p : parts)
    for (const std::string &s : list)
      if (Lower(s).find(Lower(p)) != std::string::npos && Lower(s).find("duplex") == std::string::npos) return s;
  return std::nullopt;
}

std::string OpenFailure(const std::string &device, SANE_Status status) {
  // Statuses the user can act on get their own message; invalid or unsupported names are reported
  // as a device that does not exist.
  switch (status) {
  case SANE_STATUS_DEVICE_BUSY:
    return "The scanner \"" + device + "\" is busy: another program is using it.";
  case SANE_STATUS_ACCESS_DENIED:
    return "The scanner \"" + device + "\" may not be used by this user.";
  case SANE_STATUS_INVAL:
  case SANE_STATUS_UNSUPPORTED:
    return "There is no scanner \"" + device + "\".";
  default:
    return "The scanner \"" + device + "\" could not be opened: " + StatusText(status) + ".";
  }
}
} // namespace

struct TScanner::TImpl {
  // Declared first, so the library is started before the handle opens and ends only after the
  // members that use it are gone.
  TSaneUse Use;
  SANE_Handle Handle = nullptr;
  // Empty until the handle is open, since option access needs the handle.
  std::optional<TSaneOptions> Options;
  // The resolution given to each page; it stays empty until Configure or a "resolution" option
  // sets it.
  std::optional<double> Dpi;

  std::optional<TSaneFrame> ReadFrame(const std::string &device, int pageNo, const TProgress &progress,
                                      TScanStop &stop);
  [[noreturn]] void Fail(const std::string &device, int pageNo, SANE_Status status);
};

TScanner::TScanner(const std::string &device) : FImpl(new TImpl), FDevice(device) {
  if (device.empty()) throw EScanError("No scanner was named.");
  TCNumbers numbers;
  SANE_Status status = sane_open(device.c_str(), &FImpl->Handle);
  // A good status that comes without a handle is treated as a failed open too.
  if (status != SANE_STATUS_GOOD || !FImpl->Handle) throw EScanError(OpenFailure(device, status));
  FImpl->Options.emplace(FImpl->Handle, device);
}

TScanner::~TScanner() {
  TCNumbers numbers;
  if (FImpl->Handle) {
    // Any scan still running is cancelled before the handle closes.
    sane_cancel(FImpl->Handle);
    sane_close(FImpl->Handle);
  }
}

std::vector<TScanOption> TScanner::Options() const {
  TCNumbers numbers;
  return FImpl->Options->All();
}

bool TScanner::HasOption(const std::string &name) const { return FImpl->Options->Find(name) != 0; }

std::string TScanner::OptionText(const std::string &name) const {
  const int i = FImpl->Options->Find(name);
  return i ? FImpl->Options->Text(i) : "";
}

void TScanner::SetOption(const std::string &name, const std::string &value) {
  TCNumbers numbers;
  const int i = FImpl->Options->Find(name);
  if (!i) throw EScanError("The scanner \"" + FDevice + "\" has no option \"" + name + "\".");
  FImpl->Options->SetFromText(i, value);
  // The value is read back, since the device may have adjusted what was set.
  if (name == "resolution") FImpl->Dpi = FImpl->Options->Number(i);
}

namespace {
void SetMode(TSaneOptions &o, TScanSetup &setup) {
  const int mode = o.Find("mode");
  // A device without a settable mode keeps its own mode, and only the depth is tried.
  if (mode && o.Settable(mode)) {
    const std::vector<std::string> modes = o.StringList(mode);
    // Line art already gives one bit per sample, so the depth is left alone.
    if (auto lineart = Pick(modes, {"Lineart", "Binary", "Black & White"})) {
      o.SetText(mode, *lineart);
      return;
    }
    if (auto gray = Pick(modes, {"Gray", "Grey", "Grayscale"}))
      o.SetText(mode, *gray);
    else
      setup.Notes.push_back("no black-and-white or grey mode: pages are converted to black and white");
  }
  const int depth = o.Find("depth");
  // Depth 1 is set only when the allowed value nearest to 1 is 1 itself, so a device offering only
  // 8 and 16 keeps its depth and its pages are dithered.
  if (depth && o.Settable(depth) && o.Nearest(depth, 1) == 1) o.SetNumber(depth, 1);
}

// Area edges in the device's unit, rounded up to its step so that the page
// is not a pixel short of the asked size.
double Edge(TSaneOptions &o, int index, double inches, double dpi) {
  const SANE_Option_Descriptor *d = o.Descriptor(index);
  // Pixel edges follow the resolution; any other unit is taken as millimetres.
  const double target = d->unit == SANE_UNIT_PIXEL ? inches * dpi : inches * 25.4;
  if (d->constraint_type != SANE_CONSTRAINT_RANGE) return o.Nearest(index, target);
  const SANE_Range *r = d->constraint.range;
  auto value = [d](SANE_Word w) { return d->type == SANE_TYPE_FIXED ? SANE_UNFIX(w) : double(w); };
  const double lo = value(r->min), hi = value(r->max), q = value(r->quant);
  double v = std::clamp(target, lo, hi);
  // Rounds up to the step instead of to the nearest one, minus a small tolerance so that a value
  // already on a step stays there. 8.5 inches is 215.9 mm, and with a 1 mm step from 0 this gives
  // 216, unless the range ends lower.
  if (q > 0) v = std::min(hi, lo + std::ceil((v - lo) / q - 1e-6) * q);
  return v;
}

void SetArea(TSaneOptions &o, const TScanRequest &r, double dpi) {
  // Top-left edges are set before bottom-right ones.
  const std::pair<const char *, double> edges[] = {
      {"tl-x", 0}, {"tl-y", 0}, {"br-x", r.AreaWidth}, {"br-y", r.AreaHeight}};
  for (const auto &[name, inches] : edges)
    if (const int i = o.Find(name); i && o.Settable(i)) o.SetNumber(i, Edge(o, i, inches, dpi));
}

// -1000..1000 onto the option's range; 0 keeps the device's own setting.
void SetLevel(TSaneOptions &o, const char *name, int level) {
  const int i = o.Find(name);
  if (level == 0 || !i || !o.Settable(i)) return;
  const SANE_Option_Descriptor *d = o.Descriptor(i);
  if (d->constraint_type != SANE_CONSTRAINT_RANGE) return;
  // The allowed values nearest to huge numbers are the ends of the range.
  const double lo = o.Nearest(i, -1e12), hi = o.Nearest(i, 1e12);
  // -1000 maps to the lower end and 1000 to the upper, with other levels placed linearly between
  // them: on 0..100, a level of 500 gives t = 0.75 and sets 75.
  const double t = (std::clamp(level, -1000, 1000) + 1000) / 2000.0;
  o.SetNumber(i, o.Nearest(i, lo + t * (hi - lo)));
}
} // namespace

TScanSetup TScanner::Configure(const TScanRequest &request) {
  TCNumbers numbers;
  TSaneOptions &o = *FImpl->Options;
  TScanSetup setup;
  // Mode comes first, since setting one option may change what the others offer; the area comes
  // last because pixel edges depend on the resolution chosen.
  SetMode(o, setup);
  if (request.UseFeeder) {
    const int source = o.Find("source");
    std::optional<std::string> feeder;
    if (source && o.Settable(source))
      feeder = Pick(o.StringList(source), {"ADF", "Automatic Document Feeder"}, {"feeder", "adf"});
    if (feeder)
      o.SetText(source, *feeder);
    else
      setup.Notes.push_back("no document feeder: one page is scanned at a time");
    // Feeder is false when a feeder was asked for but none was found.
    setup.Feeder = feeder.has_value();
  }
  setup.Dpi = request.Dpi;
  if (const int res = o.Find("resolution"); res && o.Settable(res)) {
    o.SetNumber(res, o.Nearest(res, request.Dpi));
    // Some devices only pretend to scan at a resolution (a file reader
    // delivers its pixels whatever is asked); the page keeps what was asked
    // unless the device really changed it to another allowed value.
    const double got = o.Number(res);
    // A difference of less than 1 dpi keeps the requested value.
    if (std::fabs(got - request.Dpi) >= 1) {
      setup.Dpi = got;
      setup.Notes.push_back("the resolution " + std::to_string(request.Dpi) +
                            " dpi is not offered: " + std::to_string(std::lround(got)) + " dpi is used");
    }
  }
  // This is the resolution every page of ScanPages is stamped with.
  FImpl->Dpi = setup.Dpi;
  SetLevel(o, "brightness", request.Brightness);
  SetLevel(o, "contrast", request.Contrast);
  SetArea(o, request, setup.Dpi);
  return setup;
}

void TScanner::TImpl::Fail(const std::string &device, int pageNo, SANE_Status status) {
  // The scan is cancelled first, so the device is left idle before the error leaves.
  sane_cancel(Handle);
  std::string what;
  switch (status) {
  case SANE_STATUS_JAMMED:
    what = "the paper is jammed";
    break;
  case SANE_STATUS_COVER_OPEN:
    what = "its cover is open";
    break;
  case SANE_STATUS_DEVICE_BUSY:
    what = "it is busy: another program is using it";
    break;
  case SANE_STATUS_IO_ERROR:
    what = "it does not answer any more (disconnected or switched off?)";
    break;
  default:
    what = StatusText(status);
    break;
  }
  throw EScanError("The scanner \"" + device + "\" stopped at page " + std::to_string(pageNo) + ": " + what + ".");
}

std::optional<TSaneFrame> TScanner::TImpl::ReadFrame(const std::string &device, int pageNo, const TProgress &progress,
                                                     TScanStop &stop) {
  TSaneFrame frame;
  SANE_Status status = sane_get_parameters(Handle, &frame.Params);
  if (status != SANE_STATUS_GOOD) Fail(device, pageNo, status);
  // A frame that is not the last one means the device sends colour in separate passes.
  if (!frame.Params.last_frame)
    throw EScanError("The scanner \"" + device +
                     "\" delivers pages in separate colour passes, which this "
                     "program cannot read: choose a black-and-white or grey mode.");
  // The line count is -1 or 0 when the device does not know the height, so then nothing is
  // reserved and no progress is shown.
  const long long expected = frame.Params.lines > 0 ? 1LL * frame.Params.bytes_per_line * frame.Params.lines : 0;
  if (expected > 0) frame.Bytes.reserve(expected);
  std::vector<unsigned char> buffer(64 * 1024);
  int shown = -1;
  for (;;) {
    // Checked before every read; an aborted page is dropped and counts as no page.
    if (stop.Abort) return std::nullopt;
    SANE_Int length = 0;
    status = sane_read(Handle, buffer.data(), static_cast<SANE_Int>(buffer.size()), &length);
    if (status == SANE_STATUS_EOF) break;
    // No documents before any byte means there is no page; after some bytes, it ends the page read
    // so far.
    if (status == SANE_STATUS_NO_DOCS && frame.Bytes.empty()) return std::nullopt;
    if (status == SANE_STATUS_NO_DOCS) break;
    if (status != SANE_STATUS_GOOD) Fail(device, pageNo, status);
    frame.Bytes.insert(frame.Bytes.end(), buffer.begin(), buffer.begin() + length);
    if (expected > 0 && progress) {
      // Capped at 99 until the read ends and reported only when the percentage changes; 100
      // follows once the page is complete.
      const int percent = static_cast<int>(std::min<long long>(99, 100LL * frame.Bytes.size() / expected));
      if (percent != shown) progress(shown = percent);
    }
  }
  // A read that ends with no bytes gives no page.
  if (frame.Bytes.empty()) return std::nullopt;
  if (progress) progress(100);
  return frame;
}

int TScanner::ScanPages(int pages, bool feeder, const TPageSink &onPage, const TProgress &progress, TScanStop &stop) {
  TCNumbers numbers; // this thread's, for the back end; the page sink runs under it too
  // Without a feeder "all pages" is the one on the glass: a flatbed (or a
  // file reader) would deliver the same page for ever.
  const int limit = pages < 0 && !feeder ? 1 : pages;
  if (!FImpl->Dpi) {
    const int res = FImpl->Options->Find("resolution");
    // Without a resolution option, pages are taken as 200 dpi.
    FImpl->Dpi = res ? FImpl->Options->Number(res) : 200.0;
  }
  int read = 0;
  // AfterPage is honoured only after at least one page, so a stop asked for before the loop still
  // lets one page through, while Abort stops at once. A limit of -1 means no limit.
  while ((limit < 0 || read < limit) && !stop.Abort && !(read > 0 && stop.AfterPage)) {
    SANE_Status status = sane_start(FImpl->Handle);
    // The feeder is empty; a device without one says so with EOF.
    if (status == SANE_STATUS_NO_DOCS || status == SANE_STATUS_EOF) break;
    // A start cancelled by an abort ends the loop quietly; any other cancelled start is a failure.
    if (status == SANE_STATUS_CANCELLED && stop.Abort) break;
    if (status != SANE_STATUS_GOOD) FImpl->Fail(FDevice, read + 1, status);
    std::optional<TSaneFrame> frame = FImpl->ReadFrame(FDevice, read + 1, progress, stop);
    // Ends this page's scan before the frame is converted and before the next start.
    sane_cancel(FImpl->Handle);
    if (!frame) break;
    // Each page is handed over before the next start, so earlier pages are kept when a later one
    // fails.
    onPage(PageFromFrame(*frame, *FImpl->Dpi, FDevice));
    ++read;
  }
  // Leaves the device idle whichever loop condition ended the scan.
  sane_cancel(FImpl->Handle);
  return read;
}
