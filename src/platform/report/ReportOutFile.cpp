/*
 * Gathers small writes in FBuffer and passes them to the safe file once at least 64 KiB has
 * gathered; Commit writes out the rest first.
 */
#include "ReportOutFile.h"

namespace {
constexpr size_t kWriteChunk = 1 << 16;
}

void TReportOutFile::Write(std::string_view bytes) {
  FBuffer.append(bytes);
  if (FBuffer.size() >= kWriteChunk) Flush();
}

void TReportOutFile::Flush() {
  FFile.Write(FBuffer);
  FBuffer.clear();
}

void TReportOutFile::Commit() {
  Flush();
  FFile.Commit();
}
