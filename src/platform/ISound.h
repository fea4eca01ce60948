#pragma once
// Sound playback seam: the program plays wave files asynchronously, tests
// record what would have played. Failures to play are never reported.
#include <string>
#include <vector>

class ISound {
public:
  virtual ~ISound() = default;
  virtual void Play(const std::string &path) = 0; // asynchronous, no loop
  virtual void Stop() = 0;
};

class TSilentSound : public ISound {
public:
  void Play(const std::string &) override {}
  void Stop() override {}
};

class TRecordingSound : public ISound {
public:
  void Play(const std::string &path) override { Played.push_back(path); }
  void Stop() override { ++Stops; }
  std::vector<std::string> Played;
  int Stops = 0;
};
