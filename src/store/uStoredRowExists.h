#pragma once
// Whether a listed profile or test set is still in the database. The lists
// are read once when a dialog opens; another program on the same database
// may have deleted a row since, and loading it would then load nothing.
#include <cstdint>

class TDbConnection;

// Throws EDbError when the database cannot be read.
bool ProfileExists(TDbConnection &conn, int64_t pfNo);
bool TestSetExists(TDbConnection &conn, int64_t dsid);
