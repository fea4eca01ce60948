#pragma once
// Test support: a fresh folder under /tmp, removed with everything in it
// (also when a test left it without write permission).
#include <filesystem>
#include <string>
#include <unistd.h>

struct TempFolder {
  std::filesystem::path Path;
  TempFolder() {
    char name[] = "/tmp/tallymere-testXXXXXX";
    Path = ::mkdtemp(name);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::permissions(Path, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(Path, ec);
  }
  TempFolder(const TempFolder &) = delete;
  TempFolder &operator=(const TempFolder &) = delete;
  std::string operator/(const std::string &name) const { return (Path / name).string(); }
};
