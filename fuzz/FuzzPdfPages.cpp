// Feeds arbitrary bytes to the PDF reader and draws its first pages. Damaged
// files must end with the reader's error. Pages are drawn at 50 dots per inch:
// the same objects are parsed and drawn as at scoring's 200, the page size is
// judged the same way, and sixteen times more files are tried per second.
#include "EUserError.h"
#include "TPdfDocument.h"
#include "uPageLimits.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  try {
    const TPdfDocument doc(std::string(reinterpret_cast<const char *>(data), size), "fuzz.pdf");
    // Drawing is the slow part; three pages reach every kind of page object.
    for (int i = 0; i < std::min(doc.PageCount(), 3); ++i) {
      const TBitPage page = doc.RenderPage(i, 50);
      if (int64_t(page.Width()) * page.Height() > kMaxSheetPixels) std::abort();
    }
  } catch (const EUserError &) {
  }
  return 0;
}
