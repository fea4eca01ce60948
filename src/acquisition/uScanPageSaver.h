#pragma once
// What happens to each page a scan run delivers: it is straightened when
// deskewing is on, given the next time-stamped name in the save folder,
// written to the trace log and saved as a one-page Group 4 TIFF at the
// resolution it was scanned with.
#include "TBitPage.h"
#include "uScanFileNames.h"

#include <functional>
#include <string>

inline const std::string kDeskewingStatus = "DESKEWING";
// "Skew value (in degree) is " and the angle as "%8.2f".
std::string SkewStatus(double angle);

class TScanPageSaver {
public:
  // `folder` ends with a separator.
  TScanPageSaver(std::string folder, bool deskew) : FFolder(std::move(folder)), FDeskew(deskew) {}

  // The status label's texts while a page is straightened.
  std::function<void(const std::string &)> Status;

  // Saves the page (replaced by the straightened one) and returns its path.
  // Raises EUserError naming the folder or file when it cannot be saved;
  // nothing is then left behind under the new name.
  std::string Save(TBitPage &page);

  const std::string &Folder() const { return FFolder; }

private:
  void Straighten(TBitPage &page);
  std::string FFolder;
  bool FDeskew;
  TScanFileNamer FNamer;
};
