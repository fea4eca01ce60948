#include "uOfficeProfile.h"

#include "EUserError.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
const std::string kProfileArgument = "-env:UserInstallation=";

// Calls found(pid) for every process one of whose arguments names the
// profile folder as the office's user installation.
void ForEachOfficeOn(const std::string &folderName, const std::function<void(pid_t)> &found) {
  std::error_code ec;
  for (const auto &entry : fs::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "cmdline", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::istringstream arguments(bytes.str());
    for (std::string argument; std::getline(arguments, argument, '\0');) {
      if (argument.rfind(kProfileArgument, 0) != 0) continue;
      const std::string url = argument.substr(kProfileArgument.size());
      if (url.size() > folderName.size() &&
          url.compare(url.size() - folderName.size(), folderName.size(), folderName) == 0 &&
          url[url.size() - folderName.size() - 1] == '/') {
        found(static_cast<pid_t>(std::stol(name)));
        break;
      }
    }
  }
}

// The exporting process a profile folder belongs to: the number after the prefix.
pid_t OwnerOf(const std::string &folderName) {
  const std::string rest = folderName.substr(kOfficeProfilePrefix.size());
  const size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string::npos || rest.find_first_not_of("0123456789") < dash) return 0;
  return static_cast<pid_t>(std::stol(rest.substr(0, dash)));
}

bool ProcessAlive(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }
} // namespace

bool OfficeProfileInUse(const std::string &folderName) {
  bool used = false;
  ForEachOfficeOn(folderName, [&](pid_t) { used = true; });
  return used;
}

void EndOfficeProcesses(const std::string &folderName) {
  // A killed office is gone only a moment later, and a busy machine makes
  // that moment long: its profile is removed, and the teacher told it was
  // ended, once none is left (two seconds at most).
  for (int tries = 0; tries < 200 && OfficeProfileInUse(folderName); ++tries) {
    ForEachOfficeOn(folderName, [](pid_t pid) { ::kill(pid, SIGKILL); });
    ::usleep(10000);
  }
}

void RemoveStaleOfficeProfiles() {
  std::error_code ec;
  for (const auto &entry : fs::directory_iterator(fs::temp_directory_path(ec), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kOfficeProfilePrefix, 0) != 0 || !entry.is_directory(ec) || entry.is_symlink(ec)) continue;
    const pid_t owner = OwnerOf(name);
    if (owner == 0 || owner == ::getpid() || ProcessAlive(owner) || OfficeProfileInUse(name)) continue;
    fs::remove_all(entry.path(), ec);
  }
}

TOfficeProfile::TOfficeProfile() {
  RemoveStaleOfficeProfiles();
  std::error_code ec;
  const fs::path temp = fs::temp_directory_path(ec);
  std::string pattern = (temp / (kOfficeProfilePrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (ec || !::mkdtemp(buffer.data()))
    throw EUserError("Cannot make a folder for LibreOffice in \"" + temp.string() +
                     "\": " + std::strerror(ec ? ec.value() : errno) + ".");
  FFolder = buffer.data();
}

TOfficeProfile::~TOfficeProfile() {
  EndOfficeProcesses(fs::path(FFolder).filename().string());
  std::error_code ec;
  fs::remove_all(FFolder, ec);
}
