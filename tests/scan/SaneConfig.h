#pragma once
// Test support: a private configuration folder for the scanner library that
// enables only its "test" and "pnm" back ends, set in SANE_CONFIG_DIR for
// the test program (and the programs it starts). The "test" device's largest
// scan area is set so that letter paper at 200 dpi comes out 1700 × 2200.
//
// One folder serves the whole test program: the library looks up its
// configuration folder once per process and keeps the path.
#include "TBitPage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TSaneConfig {
  TSaneConfig() {
    std::ifstream system("/etc/sane.d/test.conf");
    std::ostringstream conf;
    for (std::string line; std::getline(system, line);) {
      if (line.rfind("geometry_max", 0) == 0) line = "geometry_max 300.0";
      if (line.rfind("geometry_quant", 0) == 0) line = "geometry_quant 0.1";
      if (line.rfind("br_x", 0) == 0) line = "br_x 216.0";
      if (line.rfind("br_y", 0) == 0) line = "br_y 279.5";
      conf << line << "\n";
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "tallymere-sane-XXXXXX").string();
    FPath = mkdtemp(pattern.data());
    std::ofstream(FPath + "/test.conf") << conf.str();
    std::ofstream(FPath + "/dll.conf") << "test\npnm\n";
    setenv("SANE_CONFIG_DIR", FPath.c_str(), 1);
  }
  ~TSaneConfig() {
    std::error_code ec;
    std::filesystem::remove_all(FPath, ec);
  }

public:
  static const TSaneConfig &Use() {
    static TSaneConfig config;
    return config;
  }
  const std::string &Path() const { return FPath; }

private:
  std::string FPath;
};

// A page as a binary PBM file, the form the "pnm" device reads.
inline void WritePbm(const std::string &path, const TBitPage &page) {
  std::ofstream out(path, std::ios::binary);
  out << "P4\n" << page.Width() << " " << page.Height() << "\n";
  for (int y = 0; y < page.Height(); ++y)
    for (int b = 0; b < (page.Width() + 7) / 8; ++b)
      out.put(static_cast<char>(page.Line(y)[b / 4] >> (24 - 8 * (b % 4))));
}

inline bool SamePixels(const TBitPage &a, const TBitPage &b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int w = 0; w < a.WordsPerLine(); ++w)
      if (a.Line(y)[w] != b.Line(y)[w]) return false;
  return true;
}
