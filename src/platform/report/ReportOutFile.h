#pragma once
// Report files are written page by page into a temporary file beside the
// target, which replaces the target only when the whole report is written:
// a full disk, a failed write or a cancelled run leaves the old file as it
// was.
#include "SafeFile.h"
#include "TReportDoc.h"

#include <string>
#include <string_view>

// A report file in the making: pages go in as they are drawn, Finish
// completes the file and puts it in place. Dropped unfinished, it leaves
// nothing behind.
class TReportFileWriter : public IReportPageSink {
public:
  // EUserError when the file cannot be written.
  virtual void Finish() = 0;
};

// Report files gather their small writes into larger ones.
using TReportOutFile = TBufferedSafeFile;
