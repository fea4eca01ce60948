// orvanta-tallymere: the trace log decides first, then the start window
// runs until the program ends.
#include "TQtPrompts.h"
#include "TQtSound.h"
#include "TraceLog.h"
#include "fmTestMain.h"
#include "uEdition.h"

#include <QApplication>

int main(int argc, char **argv) {
  std::string first = argc > 1 ? argv[1] : "";
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromStdString(kApplicationTitle));
  TQtPrompts prompts(nullptr, QString::fromStdString(kApplicationTitle));
  TQtSound sound;
  TfrmMain main(prompts, sound, first);
  main.show();
  return app.exec();
}
