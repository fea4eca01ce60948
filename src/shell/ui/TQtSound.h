#pragma once
// Drop sounds through Qt Multimedia: asynchronous, no loop. Without an audio
// device playing simply stays silent.
#include "ISound.h"

#include <memory>

class QSoundEffect;

class TQtSound : public ISound {
public:
  TQtSound();
  ~TQtSound() override;
  void Play(const std::string &path) override;
  void Stop() override;

private:
  std::unique_ptr<QSoundEffect> FEffect;
};
