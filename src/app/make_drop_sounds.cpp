// make_drop_sounds FOLDER: writes the program's two drop sounds into FOLDER.
// GoodScan.wav is a short rising two-note chirp, BadScan.wav a low buzz; both
// 16-bit mono PCM at 22050 Hz, well under a second, made here from sine and
// square waves so the program ships only sounds of its own.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {
constexpr int kRate = 22050;

struct TNote {
  double Hz, Seconds;
  bool Square;
};

// Each note fades in and out over a few milliseconds, so it never clicks.
void AddNote(std::vector<int16_t> &samples, const TNote &note, double volume) {
  const int count = int(note.Seconds * kRate), fade = kRate / 200;
  for (int i = 0; i < count; ++i) {
    double wave = std::sin(2 * std::numbers::pi * note.Hz * i / kRate);
    if (note.Square) wave = wave >= 0 ? 0.6 : -0.6;
    const double envelope = std::min({1.0, double(i) / fade, double(count - i) / fade});
    samples.push_back(int16_t(std::lround(wave * envelope * volume * 32767)));
  }
}

void Put(std::ofstream &out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xFF));
}

bool WriteWave(const std::string &path, const std::vector<int16_t> &samples) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const uint32_t data = uint32_t(samples.size() * 2);
  out.write("RIFF", 4);
  Put(out, 36 + data, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);        // format block size
  Put(out, 1, 2);         // PCM
  Put(out, 1, 2);         // mono
  Put(out, kRate, 4);     // samples per second
  Put(out, kRate * 2, 4); // bytes per second
  Put(out, 2, 2);         // bytes per sample frame
  Put(out, 16, 2);        // bits per sample
  out.write("data", 4);
  Put(out, data, 4);
  for (int16_t s : samples) Put(out, uint16_t(s), 2);
  return bool(out);
}
} // namespace

int main(int argc, char **argv) {
  if (argc != 2 || std::string(argv[1]) == "--help") {
    std::fprintf(argc == 2 ? stdout : stderr, "usage: make_drop_sounds FOLDER\n");
    return argc == 2 ? 0 : 2;
  }
  const std::string folder = argv[1];
  std::vector<int16_t> good, bad;
  AddNote(good, {880, 0.06, false}, 0.5);
  AddNote(good, {1320, 0.09, false}, 0.5);
  AddNote(bad, {196, 0.12, true}, 0.4);
  AddNote(bad, {0, 0.04, false}, 0);
  AddNote(bad, {147, 0.18, true}, 0.4);
  if (!WriteWave(folder + "/GoodScan.wav", good) || !WriteWave(folder + "/BadScan.wav", bad)) {
    std::fprintf(stderr, "make_drop_sounds: cannot write into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
