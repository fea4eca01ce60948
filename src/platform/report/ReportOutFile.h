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

// The safe file with its small writes gathered into larger ones; every
// write checked.
class TReportOutFile {
public:
  // EUserError saying why when the target cannot be written.
  explicit TReportOutFile(const std::string &target) : FFile(target) {}
  void Write(std::string_view bytes);
  void Commit();

private:
  void Flush();
  TSafeFile FFile;
  std::string FBuffer;
};
