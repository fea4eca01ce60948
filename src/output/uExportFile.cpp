#include "uExportFile.h"

#include "EUserError.h"

#include <cerrno>
#include <cstring>

TExportFile::TExportFile(const std::string &path) : FPath(path) {
  errno = 0;
  FOut.open(path, std::ios::binary | std::ios::out | std::ios::trunc);
  if (!FOut) Fail("create");
}

void TExportFile::WriteLine(const std::string &text) {
  errno = 0;
  FOut << text << "\r\n";
  if (!FOut) Fail("write");
}

void TExportFile::Close() {
  errno = 0;
  FOut.close();
  if (!FOut) Fail("write");
}

void TExportFile::Fail(const char *what) const {
  std::string reason = errno ? std::string(": ") + std::strerror(errno) : std::string();
  throw EUserError(std::string("Cannot ") + what + " file \"" + FPath + "\"" + reason + ".");
}
