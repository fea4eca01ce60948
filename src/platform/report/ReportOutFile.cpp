#include "ReportOutFile.h"

#include "EUserError.h"

#include <fstream>

std::string CannotWriteMessage(const std::string &path) { return "Cannot write the file \"" + path + "\"."; }

void WriteReportBytes(const std::string &path, const std::string &bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw EUserError(CannotWriteMessage(path));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw EUserError(CannotWriteMessage(path));
}
