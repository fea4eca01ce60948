#include "uExportFile.h"

namespace {
// Lines are handed on in blocks of about this size.
constexpr size_t kBlockBytes = 64 * 1024;
} // namespace

TExportFile::TExportFile(const std::string &path) : FFile(path) {}

void TExportFile::WriteLine(const std::string &text) {
  FPending += text;
  FPending += "\r\n";
  if (FPending.size() >= kBlockBytes) Flush();
}

void TExportFile::Flush() {
  FFile.Write(FPending);
  FPending.clear();
}

void TExportFile::Close() {
  Flush();
  FFile.Commit();
}
