#pragma once
// TDbStatement: one statement prepared once and executed many times with new
// parameter values (inserting thousands of rows). Values are bound by name,
// written in the text as a colon and a name (":pDDID").
#include "DbTypes.h"

#include <memory>
#include <string>

class TDbConnection;

class TDbStatement {
public:
  // Prepares the statement; throws EDbError when the store refuses it.
  TDbStatement(TDbConnection &conn, const std::string &sql);
  ~TDbStatement();
  TDbStatement(const TDbStatement &) = delete;
  TDbStatement &operator=(const TDbStatement &) = delete;

  void Bind(const std::string &name, const TFieldValue &value); // name with or without the colon
  void Exec();                                                  // throws EDbError

private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};
