/*
 * Forwards each line and its CR LF to the buffered safe file, committing at Close.
 */
#include "uExportFile.h"

TExportFile::TExportFile(const std::string &path) : FFile(path) {}

void TExportFile::WriteLine(const std::string &text) {
  FFile.Write(text);
  FFile.Write("\r\n");
}

void TExportFile::Close() { FFile.Commit(); }
