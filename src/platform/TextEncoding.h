#pragma once
// Text from files written elsewhere: UTF-8 when the bytes are valid UTF-8,
// otherwise the Windows single-byte code page (1252) older tools write.
// Widths of such text count characters, never cutting one in two.
#include <cstddef>
#include <string>

bool IsValidUtf8(const std::string &bytes);

// Windows-1252 bytes as UTF-8 (the five unassigned bytes become the control
// characters of the same code).
std::string Windows1252ToUtf8(const std::string &bytes);

// The bytes as UTF-8: kept when valid (without a leading byte-order mark),
// otherwise read as Windows-1252.
std::string Utf8OrWindows1252(const std::string &bytes);

// The first `count` characters: UTF-8 characters of valid UTF-8, bytes of
// anything else.
std::string FirstCharacters(const std::string &text, size_t count);
