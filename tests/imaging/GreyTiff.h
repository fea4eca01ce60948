#pragma once
// Test support: the bytes of an uncompressed eight-bit grey TIFF (0 black),
// as a scanner in grey mode writes it.
#include <cstdint>
#include <string>
#include <vector>

inline std::string GreyTiff(const std::vector<uint8_t> &grey, int width, int height) {
  std::string out("II*\0", 4);
  auto put16 = [&](uint32_t v) { out += char(v & 255), out += char(v >> 8 & 255); };
  auto put32 = [&](uint32_t v) { put16(v & 0xffff), put16(v >> 16); };
  auto entry = [&](uint16_t tag, uint32_t value) { put16(tag), put16(4), put32(1), put32(value); };
  const uint32_t entries = 9, dataAt = 8 + 2 + entries * 12 + 4;
  put32(8);
  put16(entries);
  entry(256, width), entry(257, height), entry(258, 8), entry(259, 1), entry(262, 1);
  entry(273, dataAt), entry(277, 1), entry(278, height), entry(279, uint32_t(grey.size()));
  put32(0);
  out.append(grey.begin(), grey.end());
  return out;
}
