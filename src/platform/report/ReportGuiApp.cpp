#include "ReportGuiApp.h"

#include "EUserError.h"

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

void EnsureGuiApplication() {
  if (QCoreApplication::instance()) {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
      throw std::logic_error("Drawing reports needs a QGuiApplication, not a QCoreApplication.");
    return;
  }
  // No display is needed to draw into images, PDF files or print jobs.
  PrepareHeadlessEnvironment();
  static int argc = 1;
  static char name[] = "tallymere";
  static char *argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

void PrepareHeadlessEnvironment() {
  if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Without a session's runtime folder Qt warns on stderr and makes one
  // itself; a private folder of the same kind keeps the output clean.
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    auto dir = std::filesystem::temp_directory_path() / ("tallymere-runtime-" + std::to_string(getuid()));
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    if (!ec) qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir.string()));
  }
}
