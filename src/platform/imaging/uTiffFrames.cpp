#include "uTiffFrames.h"

#include "EImageError.h"
#include "uDither.h"
#include "uPageLimits.h"

#include <tiffio.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <set>

namespace {
// ---- The page chain -------------------------------------------------------

class TChainReader {
public:
  explicit TChainReader(const std::string &bytes) : FBytes(bytes), FBig(bytes.size() >= 4 && Read(2, 2) == 43) {}
  bool Big() const { return FBig; }
  bool Holds(uint64_t at, uint64_t size) const { return at <= FBytes.size() && size <= FBytes.size() - at; }
  uint64_t Read(uint64_t at, int size) const {
    uint64_t v = 0;
    const bool little = FBytes[0] == 'I';
    for (int i = 0; i < size; ++i) {
      const uint64_t byte = static_cast<unsigned char>(FBytes[at + (little ? size - 1 - i : i)]);
      v = v << 8 | byte;
    }
    return v;
  }
  // The link after the directory at `at`, or nullopt when the directory does
  // not lie wholly inside the file.
  std::optional<uint64_t> NextLink(uint64_t at) const {
    const int countSize = FBig ? 8 : 2, entrySize = FBig ? 20 : 12, linkSize = FBig ? 8 : 4;
    if (!Holds(at, countSize)) return std::nullopt;
    const uint64_t entries = Read(at, countSize);
    if (entries > FBytes.size() / entrySize) return std::nullopt;
    const uint64_t link = at + countSize + entries * entrySize;
    if (!Holds(link, linkSize)) return std::nullopt;
    return Read(link, linkSize);
  }
  uint64_t FirstLink() const { return FBig ? Read(8, 8) : Read(4, 4); }

private:
  const std::string &FBytes;
  bool FBig;
};

// ---- libtiff over a memory buffer -----------------------------------------

struct TMemStream {
  const std::string &Bytes;
  uint64_t Pos = 0;
};

tmsize_t StreamRead(thandle_t h, void *buf, tmsize_t size) {
  auto *s = static_cast<TMemStream *>(h);
  if (size < 0 || s->Pos >= s->Bytes.size()) return 0;
  const uint64_t n = std::min<uint64_t>(static_cast<uint64_t>(size), s->Bytes.size() - s->Pos);
  std::memcpy(buf, s->Bytes.data() + s->Pos, n);
  s->Pos += n;
  return static_cast<tmsize_t>(n);
}
tmsize_t StreamWrite(thandle_t, void *, tmsize_t) { return -1; }
toff_t StreamSeek(thandle_t h, toff_t off, int whence) {
  auto *s = static_cast<TMemStream *>(h);
  const uint64_t base = whence == SEEK_CUR ? s->Pos : whence == SEEK_END ? s->Bytes.size() : 0;
  s->Pos = base + off;
  return s->Pos;
}
int StreamClose(thandle_t) { return 0; }
toff_t StreamSize(thandle_t h) { return static_cast<TMemStream *>(h)->Bytes.size(); }
// The bytes are in memory already: libtiff reads strips in place instead of
// copying each into a buffer of its own. It only reads them.
int MapBytes(thandle_t h, void **base, toff_t *size) {
  const std::string &bytes = static_cast<TMemStream *>(h)->Bytes;
  *base = const_cast<char *>(bytes.data());
  *size = bytes.size();
  return 1;
}
void NoUnmap(thandle_t, void *, toff_t) {}
// libtiff's complaints about damaged files: the caller gets our own message.
int Silence(TIFF *, void *, const char *, const char *, va_list) { return 1; }

struct TTiffCloser {
  void operator()(TIFF *tif) const { TIFFClose(tif); }
};
using TTiffPtr = std::unique_ptr<TIFF, TTiffCloser>;

// Opened without reading any directory ("h"): the page is chosen by offset.
TTiffPtr OpenStream(TMemStream &stream) {
  TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, 256 << 20);
  TIFFOpenOptionsSetErrorHandlerExtR(options, Silence, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options, Silence, nullptr);
  TIFF *tif = TIFFClientOpenExt("page", "rh", &stream, StreamRead, StreamWrite, StreamSeek, StreamClose, StreamSize,
                                MapBytes, NoUnmap, options);
  TIFFOpenOptionsFree(options);
  return TTiffPtr(tif);
}

// ---- One page --------------------------------------------------------------

struct TPageHeader {
  uint32_t Width = 0, Height = 0;
  uint16_t Bits = 1, Samples = 1, Photometric = PHOTOMETRIC_MINISWHITE;
  double XDpi = 0, YDpi = 0;
};

double Dpi(float value, uint16_t unit) {
  if (!(value > 0) || value > 1e6) return 0;
  return static_cast<int>((unit == RESUNIT_CENTIMETER ? value * 2.54 : value) + 0.5);
}

TPageHeader ReadHeader(TIFF *tif) {
  TPageHeader h;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &h.Width);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h.Height);
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &h.Bits);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &h.Samples);
  TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &h.Photometric);
  float x = 0, y = 0;
  uint16_t unit = RESUNIT_INCH;
  TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
  if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &x)) h.XDpi = Dpi(x, unit);
  if (TIFFGetField(tif, TIFFTAG_YRESOLUTION, &y)) h.YDpi = Dpi(y, unit);
  return h;
}

bool IsPlainOneBit(TIFF *tif, const TPageHeader &h) {
  return h.Bits == 1 && h.Samples == 1 && !TIFFIsTiled(tif) &&
         (h.Photometric == PHOTOMETRIC_MINISWHITE || h.Photometric == PHOTOMETRIC_MINISBLACK);
}

// A row decoded as scanline bytes (leftmost pixel in the top bit) into the
// page's own words, made into words where it lies: each word is read whole
// before it is written. Bytes past the scanline are past the width, and
// cleared with the other bits there.
void PackRowInPlace(uint32_t *words, int width, bool invert) {
  const int wpl = (width + 31) / 32;
  for (int w = 0; w < wpl; ++w) {
    uint32_t v;
    std::memcpy(&v, words + w, sizeof v);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap32(v);
    words[w] = invert ? ~v : v;
  }
  if (width % 32) words[wpl - 1] &= ~(~0u >> (width % 32));
}

// Dark pixels [x0, x1) of a row of words.
void SetDark(uint32_t *words, uint32_t x0, uint32_t x1) {
  const uint32_t w0 = x0 >> 5, w1 = (x1 - 1) >> 5;
  const uint32_t head = ~0u >> (x0 & 31), tail = ~(~0u >> 1 >> ((x1 - 1) & 31));
  if (w0 == w1) {
    words[w0] |= head & tail;
    return;
  }
  words[w0] |= head;
  for (uint32_t w = w0 + 1; w < w1; ++w) words[w] = ~0u;
  words[w1] |= tail;
}

// The fax decoder's row of alternating light and dark runs written straight
// as the page's words: the whole row, so nothing of the page read before
// stays. Runs past the row's end are cut in place, as libtiff's own filler
// does, since the decoder reads them again as the next row's reference.
void FillPageRow(unsigned char *row, uint32_t *runs, uint32_t *erun, uint32_t lastx) {
  auto *words = reinterpret_cast<uint32_t *>(row);
  std::fill(words, words + (lastx + 31) / 32, 0u);
  if ((erun - runs) & 1) *erun++ = 0;
  uint32_t x = 0;
  for (; runs < erun; runs += 2) {
    for (int k = 0; k < 2; ++k) {
      uint32_t run = runs[k];
      if (x + run > lastx || run > lastx) run = runs[k] = lastx - x;
      if (k == 1 && run) SetDark(words, x, x + run);
      x += run;
    }
  }
}
using TFaxFill = void (*)(unsigned char *, uint32_t *, uint32_t *, uint32_t);

// Fax-coded light-on-white pages have their rows filled as words by the
// decoder itself, with no pass over them afterwards.
bool FillsWords(TIFF *tif, const TPageHeader &h) {
  uint16_t compression = COMPRESSION_NONE;
  TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
  const bool fax = compression == COMPRESSION_CCITTRLE || compression == COMPRESSION_CCITTRLEW ||
                   compression == COMPRESSION_CCITTFAX3 || compression == COMPRESSION_CCITTFAX4;
  return fax && h.Photometric == PHOTOMETRIC_MINISWHITE &&
         TIFFSetField(tif, TIFFTAG_FAXFILLFUNC, static_cast<TFaxFill>(FillPageRow)) == 1;
}

// One-bit rows decoded one by one straight into the page's rows (no grey and
// no strip buffer on the way).
bool ReadOneBit(TIFF *tif, const TPageHeader &h, TBitPage &page) {
  const tmsize_t line = TIFFScanlineSize(tif);
  if (line != static_cast<tmsize_t>((h.Width + 7) / 8)) return false;
  const bool invert = h.Photometric == PHOTOMETRIC_MINISBLACK, words = FillsWords(tif, h);
  for (uint32_t row = 0; row < h.Height; ++row) {
    uint32_t *line = page.Line(static_cast<int>(row));
    if (words) {
      if (TIFFReadScanline(tif, line, row, 0) != 1) return false;
      continue;
    }
    // A damaged row may be filled only in part: the rest reads white, never
    // as what the reused row held before.
    std::memset(line, 0, static_cast<size_t>(page.WordsPerLine()) * sizeof(uint32_t));
    if (TIFFReadScanline(tif, line, row, 0) != 1) return false;
    PackRowInPlace(line, page.Width(), invert);
  }
  return true;
}

// Any other layout libtiff can turn into colour, a band of rows at a time,
// each row made grey and handed to the ditherer.
bool ReadDithered(TIFF *tif, const TPageHeader &h, TBitPage &page) {
  char message[1024] = "";
  TIFFRGBAImage img;
  if (!TIFFRGBAImageOK(tif, message) || !TIFFRGBAImageBegin(&img, tif, 0, message)) return false;
  img.req_orientation = ORIENTATION_TOPLEFT;
  const uint32_t band = std::max<uint32_t>(1, (16u << 20) / (4u * h.Width));
  std::vector<uint32_t> raster(static_cast<size_t>(h.Width) * std::min(band, h.Height));
  std::vector<uint8_t> grey(h.Width);
  TRowDitherer ditherer(static_cast<int>(h.Width), static_cast<int>(h.Height));
  bool ok = true;
  for (uint32_t row = 0; ok && row < h.Height; row += band) {
    const uint32_t rows = std::min(band, h.Height - row);
    img.row_offset = static_cast<int>(row);
    img.col_offset = 0;
    ok = TIFFRGBAImageGet(&img, raster.data(), h.Width, rows) != 0;
    for (uint32_t r = 0; ok && r < rows; ++r) {
      const uint32_t *px = raster.data() + static_cast<size_t>(r) * h.Width;
      for (uint32_t x = 0; x < h.Width; ++x)
        grey[x] = static_cast<uint8_t>(0.3 * TIFFGetR(px[x]) + 0.5 * TIFFGetG(px[x]) + 0.2 * TIFFGetB(px[x]) + 0.5);
      ditherer.AddRow(grey.data());
    }
  }
  TIFFRGBAImageEnd(&img);
  if (ok) page = ditherer.TakePage();
  return ok;
}
} // namespace

bool IsTiffBytes(const std::string &bytes) {
  if (bytes.size() < 8) return false;
  const std::string head = bytes.substr(0, 4);
  return head == std::string("II*\0", 4) || head == std::string("MM\0*", 4) || head == std::string("II+\0", 4) ||
         head == std::string("MM\0+", 4);
}

std::vector<uint64_t> TiffPageOffsets(const std::string &bytes) {
  std::vector<uint64_t> offsets;
  if (!IsTiffBytes(bytes)) return offsets;
  const TChainReader chain(bytes);
  if (chain.Big() && !chain.Holds(8, 8)) return offsets;
  std::set<uint64_t> seen;
  for (uint64_t at = chain.FirstLink(); at != 0 && offsets.size() < kMaxTiffPages && seen.insert(at).second;) {
    offsets.push_back(at);
    const std::optional<uint64_t> next = chain.NextLink(at);
    if (!next) break;
    at = *next;
  }
  return offsets;
}

TBitPage ReadTiffPage(const std::string &bytes, uint64_t offset, const std::string &what) {
  TBitPage page;
  ReadTiffPageInto(bytes, offset, what, page);
  return page;
}

void ReadTiffPageInto(const std::string &bytes, uint64_t offset, const std::string &what, TBitPage &page) {
  TMemStream stream{bytes};
  TTiffPtr tif = OpenStream(stream);
  if (!tif || !TIFFSetSubDirectory(tif.get(), offset)) throw EImageError(what + " is damaged and cannot be read.");
  const TPageHeader h = ReadHeader(tif.get());
  if (h.Width == 0 || h.Height == 0) throw EImageError(what + " is damaged and cannot be read.");
  if (std::optional<std::string> size = OversizePixels(h.Width, h.Height, h.XDpi, h.YDpi))
    throw EImageError(what + " is " + *size + ", larger than any answer sheet; it is not read.");
  page.Reshape(static_cast<int>(h.Width), static_cast<int>(h.Height), h.XDpi, h.YDpi);
  const bool read = IsPlainOneBit(tif.get(), h) ? ReadOneBit(tif.get(), h, page) : ReadDithered(tif.get(), h, page);
  if (!read) throw EImageError(what + " is damaged or in an image format this program cannot read.");
  page.SetResolution(h.XDpi, h.YDpi);
  page.SetSourceDepth(h.Bits * h.Samples); // a grey or colour page stays known as such
}

std::string TiffPageDescription(const std::string &bytes, uint64_t offset) {
  TMemStream stream{bytes};
  TTiffPtr tif = OpenStream(stream);
  const char *text = nullptr;
  if (!tif || !TIFFSetSubDirectory(tif.get(), offset) || !TIFFGetField(tif.get(), TIFFTAG_IMAGEDESCRIPTION, &text) ||
      !text)
    return "";
  return text;
}
