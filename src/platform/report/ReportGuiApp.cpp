#include "ReportGuiApp.h"

#include "EUserError.h"

#include <QGuiApplication>
#include <cstdlib>

void EnsureGuiApplication() {
  if (QCoreApplication::instance()) {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
      throw std::logic_error("Drawing reports needs a QGuiApplication, not a QCoreApplication.");
    return;
  }
  // No display is needed to draw into images, PDF files or print jobs.
  if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "tallymere";
  static char *argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}
