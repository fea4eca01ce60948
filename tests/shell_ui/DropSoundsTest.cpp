// The drop sounds lie beside the program, so "Use Drop Sounds" stays on.
#include "ProgramFolder.h"
#include "SessionFixture.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {
// Reads `size` bytes starting at `at` as a little-endian number, with the last byte the most
// significant. For example, the bytes 0x10 0x27 give 10000.
uint32_t Field(const std::string &bytes, size_t at, int size) {
  uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = v << 8 | uint8_t(bytes[at + i]);
  return v;
}
} // namespace

TEST(DropSounds, BothLieBesideTheProgramAsShortPcmWaves) {
  SetProgramFolder("");
  for (const char *name : {"GoodScan.wav", "BadScan.wav"}) {
    std::ifstream in(ProgramFolderFile(name), std::ios::binary);
    ASSERT_TRUE(in) << name;
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The file must be longer than the 44-byte canonical header, so that every offset read below
    // exists.
    ASSERT_GT(bytes.size(), 44u) << name;
    EXPECT_EQ(bytes.substr(0, 4) + bytes.substr(8, 8), "RIFFWAVEfmt ") << name;
    EXPECT_EQ(Field(bytes, 20, 2), 1u) << name; // PCM
    EXPECT_EQ(bytes.substr(36, 4), "data") << name;
    // The data length at offset 40 divided by the bytes per second at offset 28 gives the
    // duration. For example, 8820 / 88200 is 0.1 s.
    const double seconds = double(Field(bytes, 40, 4)) / Field(bytes, 28, 4);
    EXPECT_GT(seconds, 0.05) << name;
    EXPECT_LT(seconds, 1.0) << name;
  }
  TScriptedPrompts prompts;
  TRecordingSound sound;
  TestSession session(prompts, sound);
  session.SoundOn = true;
  // With both files present, DecideSounds leaves the ticked SoundOn as it was.
  session.DecideSounds(ProgramFolder());
  EXPECT_TRUE(session.SoundOn);
}
