// Collecting a folder's sheet image files for a folder run.
#include "EUserError.h"
#include "uScoreRun.h"
#include "uSheetFileNames.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
// Orders names by letters lowered first, and by byte order only when names differ just in case, so
// the sort is strict and repeatable. For example, "B.tif" is not less than "a2.tif" ('b' > 'a'),
// while "A.tif" comes before "a.tif".
bool LessIgnoringCase(const std::string &a, const std::string &b) {
  const auto lower = [](unsigned char c) { return std::tolower(c); };
  const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                 [&](char x, char y) { return lower(x) < lower(y); });
  const bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                    [&](char x, char y) { return lower(x) < lower(y); });
  return less || (!greater && a < b);
}
} // namespace

std::vector<std::string> CollectSheetFiles(const std::string &folder) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  // Only a folder that cannot be opened raises; an error while stepping through it ends the
  // listing quietly with the names so far.
  if (ec) throw EUserError("Cannot read the folder \"" + folder + "\": " + ec.message() + ".");
  for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    const std::string name = it->path().filename().string();
    // A folder named like an image is no sheet.
    if (IsSheetImageName(name) && it->is_regular_file(typeError)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), LessIgnoringCase);
  return names;
}
