#pragma once
// The numbers the program assigns (the store enforces no keys): one more than
// the largest in use, 1 for an empty table. Throws EDbError.
#include <cstdint>

class TDbConnection;

int64_t NextProfileNo(TDbConnection &conn);   // PFNo of Profiles
int64_t NextTestSetId(TDbConnection &conn);   // DSID of DataSets, whatever the DSType
int64_t NextDetailRowId(TDbConnection &conn); // DDID of DataDetail; read anew before every row
// On a shared store the numbers come from the server's counters (see uSharedStore.h);
// a detail number starts a block of a million that the caller counts on from.
