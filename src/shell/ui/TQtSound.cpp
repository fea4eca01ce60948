/*
 * Plays a sound file once through a single QSoundEffect. A file that does not exist is ignored,
 * and Stop halts what is playing.
 */
#include "TQtSound.h"

#include <QFile>
#include <QSoundEffect>
#include <QUrl>

TQtSound::TQtSound() : FEffect(std::make_unique<QSoundEffect>()) {}
TQtSound::~TQtSound() = default;

void TQtSound::Play(const std::string &path) {
  QString file = QString::fromStdString(path);
  if (!QFile::exists(file)) return;
  FEffect->setSource(QUrl::fromLocalFile(file));
  FEffect->setLoopCount(1);
  FEffect->play();
}

void TQtSound::Stop() { FEffect->stop(); }
