/*
 * Checks an image's header with Leptonica before any decoding: a header that cannot be read or
 * gives no positive size is unreadable, and a picture too large is refused with its size in the
 * message.
 */
#include "uImageHeader.h"

#include "LeptonicaPix.h"
#include "uPageLimits.h"

#include <optional>

EImageError UnreadableImage(const std::string &name) {
  return EImageError("The image file \"" + name + "\" is damaged or not an image this program can read.");
}

int CheckedImageFormat(const std::string &bytes, const std::string &name, const std::string &largerThan) {
  const auto *data = reinterpret_cast<const l_uint8 *>(bytes.data());
  l_int32 format = IFF_UNKNOWN, w = 0, h = 0, bps = 0, spp = 0, cmap = 0;
  if (pixReadHeaderMem(data, bytes.size(), &format, &w, &h, &bps, &spp, &cmap) != 0 || w <= 0 || h <= 0)
    throw UnreadableImage(name);
  // Both resolutions are passed as 0, since only the header's width and height are read here.
  if (std::optional<std::string> size = OversizePixels(w, h, 0, 0))
    throw EImageError("The image file \"" + name + "\" is " + *size + ", larger than any " + largerThan +
                      "; it is not read.");
  return format;
}
