#pragma once
// Letter case and blanks of single-byte text: names of fields, tags, keys,
// switches and file extensions compare without regard to case.
#include <string>

std::string UpperCase(std::string text);
bool SameText(const std::string &a, const std::string &b); // equal ignoring case
// The text without leading and trailing characters of `blanks`.
std::string Trim(const std::string &text, const char *blanks = " \t\r\n");
