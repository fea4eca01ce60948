#pragma once
// Where the database is: a file name (the local database) or a server address
// written as postgresql://[user@][host][:port]/dbname[?host=/socket/folder&key=value...].
// A host starting with "/" is the folder of the server's Unix socket. A
// password is never part of an address: it comes from ~/.pgpass, the file
// PGPASSFILE names, or a service file.
#include <string>
#include <utility>
#include <vector>

struct TServerAddress {
  std::string User, Host, Database;
  int Port = 0;                                             // 0: the server's usual port
  std::vector<std::pair<std::string, std::string>> Options; // sslmode, service, ...
};

// Whether the text names a server rather than a file.
bool IsServerAddress(const std::string &location);

// Reads a server address; throws EDbError (naming no password) when it
// cannot be read or holds a password.
TServerAddress ParseServerAddress(const std::string &location);

// The location as it may be shown or logged: a password someone wrote into a
// server address is replaced by "***".
std::string ShownLocation(const std::string &location);
