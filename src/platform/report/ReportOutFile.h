#pragma once
// Writes a report file's bytes, replacing an existing file; EUserError when
// the file cannot be written.
#include <string>

void WriteReportBytes(const std::string &path, const std::string &bytes);
// The message of a report file that could not be written.
std::string CannotWriteMessage(const std::string &path);
