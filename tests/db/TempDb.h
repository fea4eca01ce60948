#pragma once
// A database file in a fresh temporary folder, removed after the test.
#include "TDbConnection.h"
#include "TDbQuery.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>

class TTempFolder {
public:
  TTempFolder() {
    std::random_device rd;
    FPath = std::filesystem::temp_directory_path() / ("tallymere-db-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(FPath);
  }
  ~TTempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(FPath, ec);
  }
  std::string File(const std::string &name) const { return (FPath / name).string(); }
  std::string Path() const { return FPath.string(); }

private:
  std::filesystem::path FPath;
};

// Opens a new database file and runs plain statements on it.
class TTempDb {
public:
  TTempDb() {
    Conn.SetPath(Folder.File("test.db"));
    if (!Conn.Open(TDbLogin{})) ADD_FAILURE() << Conn.LastError();
  }
  void Exec(const std::string &sql) {
    TDbQuery q(Conn);
    q.SetSql(sql);
    q.ExecSql();
  }
  std::string Scalar(const std::string &sql) {
    TDbQuery q(Conn);
    q.SetSql(sql);
    q.Open();
    return q.IsEmpty() ? "<none>" : q.AsString(q.Field(0).Name);
  }
  TTempFolder Folder;
  TDbConnection Conn;
};

// Overwrites every page of a database file after the first (the schema) with
// bytes no page holds: the file still opens, its tables cannot be read.
inline void DamageDatabasePages(const std::string &path) {
  const auto size = std::filesystem::file_size(path);
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(4096);
  f << std::string(size - 4096, '\xA5');
}
