// Feeds arbitrary bytes to the image file reader as a TIFF (or any image) and
// reads every page it counts, the way scoring a multi-page file does. A page
// that cannot be read must end with the reader's error, never with a crash,
// a hang or a page larger than a sheet.
#include "EUserError.h"
#include "uImageFile.h"
#include "uPageLimits.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string bytes(reinterpret_cast<const char *>(data), size);
  try {
    const TImageFile file(bytes, "fuzz.tif");
    for (int i = 0; i < file.PageCount(); ++i) {
      const TBitPage page = file.Page(i);
      if (int64_t(page.Width()) * page.Height() > kMaxSheetPixels) std::abort();
    }
  } catch (const EUserError &) {
  }
  return 0;
}
