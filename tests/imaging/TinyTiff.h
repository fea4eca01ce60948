#pragma once
// Test support: small uncompressed TIFF files written byte by byte, so that a
// test can state exactly what is wrong with one: a page whose samples have an
// odd depth, a size the data does not have, a chain of pages that points
// back into itself, or a file cut short.
#include <cstdint>
#include <string>
#include <vector>

struct TTinyPage {
  uint32_t Width = 16, Height = 8;
  uint16_t Bits = 1;
  uint16_t Photometric = 0; // 0: a set bit is black; 1: a set bit is white
  uint32_t Dpi = 200;
  uint8_t Fill = 0xF0; // every data byte: left half of each byte black
};

// Pages in order, each page's data followed by its directory. The last
// page's link goes to page `loopTo` (0-based) when given, else ends the chain.
inline std::string TinyTiff(const std::vector<TTinyPage> &pages, int loopTo = -1) {
  std::string out("II*\0\0\0\0\0", 8);
  auto put16 = [&](uint32_t v) { out += char(v & 255), out += char(v >> 8 & 255); };
  auto put32 = [&](uint32_t v) { put16(v & 0xffff), put16(v >> 16); };
  auto set32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = char(v >> 8 * i & 255);
  };
  std::vector<uint32_t> directories;
  size_t link = 4; // where the link to the next directory goes
  for (const TTinyPage &p : pages) {
    const uint32_t dataAt = uint32_t(out.size());
    // The data a page of this size needs, capped: a page may claim more.
    const uint64_t need = (uint64_t(p.Width) * p.Bits + 7) / 8 * p.Height;
    out.append(size_t(need < 4096 ? need : 4096), char(p.Fill));
    const uint32_t resolutionAt = uint32_t(out.size());
    put32(p.Dpi), put32(1);
    const uint32_t at = uint32_t(out.size());
    directories.push_back(at);
    set32(link, at);
    auto entry = [&](uint16_t tag, uint16_t type, uint32_t value) { put16(tag), put16(type), put32(1), put32(value); };
    put16(11);
    entry(256, 4, p.Width), entry(257, 4, p.Height), entry(258, 3, p.Bits), entry(259, 3, 1);
    entry(262, 3, p.Photometric), entry(273, 4, dataAt), entry(277, 3, 1), entry(278, 4, p.Height);
    entry(279, 4, uint32_t(need < 4096 ? need : 4096)), entry(282, 5, resolutionAt), entry(283, 5, resolutionAt);
    link = out.size();
    put32(0);
  }
  if (loopTo >= 0) set32(link, directories[loopTo]);
  return out;
}
