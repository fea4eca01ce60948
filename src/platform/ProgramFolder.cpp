/*
 * Finds the program's own folder from /proc/self/exe, unless SetProgramFolder stored a non-empty
 * folder, and builds paths inside it.
 */
#include "ProgramFolder.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace {
std::string &Override() {
  static std::string folder;
  return folder;
}
} // namespace

std::string ProgramFilePath() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.string();
}

std::string ProgramStartName() {
  // The first word of the command line as the program was started.
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string first;
  std::getline(in, first, '\0');
  // An unreadable or empty command line falls back to the executable's path.
  if (first.empty()) first = ProgramFilePath();
  return std::filesystem::path(first).filename().string();
}

std::string ProgramFolder() {
  if (!Override().empty()) return Override();
  std::string exe = ProgramFilePath();
  // When the executable link cannot be read, the current working directory is used instead.
  if (exe.empty()) return std::filesystem::current_path().string();
  return std::filesystem::path(exe).parent_path().string();
}

void SetProgramFolder(const std::string &folder) { Override() = folder; }

std::string ProgramFolderFile(const std::string &name) { return ProgramFolder() + "/" + name; }
