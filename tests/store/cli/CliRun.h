#pragma once
// Runs tallymere-cli as a user does and keeps its exit status, output and
// error output.
#include "TempDb.h"
#include "uHexLines.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

struct TCliResult {
  int Status = -1;
  std::string Out, Err;
};

inline std::string Quoted(const std::string &arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline TCliResult RunProgram(const std::string &program, const std::vector<std::string> &args,
                             const std::string &scratch) {
  std::string cmd = Quoted(program);
  for (const auto &a : args) cmd += " " + Quoted(a);
  cmd += " >" + Quoted(scratch + "/out.txt") + " 2>" + Quoted(scratch + "/err.txt");
  TCliResult r;
  int raw = std::system(cmd.c_str());
  r.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.Out = ReadFileBytes(scratch + "/out.txt");
  r.Err = ReadFileBytes(scratch + "/err.txt");
  return r;
}

inline TCliResult RunCli(const std::vector<std::string> &args, const std::string &scratch) {
  return RunProgram(std::string(TALLYMERE_BIN_DIR) + "/tallymere-cli", args, scratch);
}

// The lines as an exchange file holds them: hex, CR LF after each.
inline void WriteExchangeFile(const std::string &path, const std::vector<std::string> &lines) {
  std::ofstream out(path, std::ios::binary);
  for (const auto &l : lines) out << StringToHex(l) << "\r\n";
}

// A database file of the test's own, handed to every command with --db.
class TCliDbTest : public ::testing::Test {
protected:
  std::string Db() const { return Folder.File("test.db"); }
  TCliResult Cli(std::vector<std::string> args) {
    args.push_back("--db");
    args.push_back(Db());
    return RunCli(args, Folder.Path());
  }
  // The r column of every row of the select, joined with "|".
  std::string Rows(const std::string &sql) {
    TDbConnection c;
    c.SetPath(Db());
    c.Open(TDbLogin{});
    TDbQuery q(c);
    q.SetSql("select group_concat(r, '|') as g from (" + sql + ")");
    q.Open();
    return q.AsString("g");
  }
  TTempFolder Folder;
};
