#pragma once
// What the profile and test set command groups share: reading an exchange
// file into the database and writing one saved profile or set to a file.
#include <string>
#include <vector>

class TCliArgs;
class TDbConnection;
class TDbCursor;
class IPrompts;
struct TWalkResult;

struct TCliExchange {
  std::string What;       // "profile", "test set"
  std::string Table;      // every row of it can be written
  std::string KeyColumn;  // --number N
  std::string NameColumn; // NAME, matched exactly
  TWalkResult (*Load)(const std::string &path, TDbConnection &conn, IPrompts &prompts);
  void (*Write)(TDbConnection &conn, const TDbCursor &row, const std::string &path);
};

// Exit status 2 when a section could not be loaded or nothing was read.
int ImportExchangeFile(const TCliExchange &kind, TDbConnection &conn, const std::string &file, IPrompts &prompts);

// (NAME | --number N) --out FILE; throws ECliUsage or EUserError.
int ExportExchangeFile(const TCliExchange &kind, TDbConnection &conn, const TCliArgs &args,
                       const std::vector<std::string> &rest);
