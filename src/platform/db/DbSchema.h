#pragma once
// Schema changes SQLite cannot make with one ALTER statement. Each runs in a
// transaction: it is made completely or not at all, and no row is lost.
#include <string>
#include <vector>

class TDbConnection;

// Gives a column a new declared type (e.g. "Double", "CHAR(60)") by building
// the table anew with the same columns and rows. Throws EDbError.
void AlterColumnType(TDbConnection &conn, const std::string &table, const std::string &column,
                     const std::string &newType);

// Adds columns given as "Name Type" (one ADD COLUMN per statement). Throws EDbError.
void AddColumns(TDbConnection &conn, const std::string &table, const std::vector<std::string> &columnDefs);

// Runs one statement without parameters (create table, create index). Throws EDbError.
void ExecuteStatement(TDbConnection &conn, const std::string &sql);
// Runs statements in one transaction: all of them take effect, or none. Throws EDbError.
void ExecuteStatements(TDbConnection &conn, const std::vector<std::string> &statements);
