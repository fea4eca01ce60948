// orvanta-tallymere: the trace log decides first, then the start window
// runs until the program ends.
#include "SafeFile.h"
#include "TQtPrompts.h"
#include "TQtSound.h"
#include "fmDirSelect.h"
#include "fmTestMain.h"
#include "uEdition.h"
#include "uLogFileOv.h"

#include <QApplication>
#include <exception>

int main(int argc, char **argv) {
  // A file-size limit then fails the write and is reported like a full disk.
  IgnoreFileSizeSignal();
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string first = arguments.empty() ? "" : arguments.front();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromStdString(kApplicationTitle));
  TQtPrompts messages(nullptr, QString::fromStdString(kApplicationTitle));
  // Folders are chosen in the program's own folder chooser.
  TDirSelectPrompts prompts(messages, nullptr);
  // A trace log that fails later closes itself and says so once.
  SetZLogFailureNotice([&prompts](const std::string &message) { ShowError(prompts, message); });
  try {
    ZLogStart(arguments);
  } catch (const std::exception &e) {
    // A trace log that cannot be made is reported; the program still runs.
    ShowError(prompts, e.what());
  }
  TQtSound sound;
  int result = 0;
  {
    TfrmMain main(prompts, sound, first);
    main.show();
    result = app.exec();
  }
  ZLogStop();
  SetZLogFailureNotice(nullptr);
  return result;
}
