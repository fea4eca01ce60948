#pragma once
// The teachers' corrections of a saved test set, in the Corrections table:
// one row per correction in the order made, beside the set's detail rows.
// They are written, replaced and deleted with the set's rows, inside the
// same transaction.
#include "uCorrections.h"

#include <cstdint>
#include <vector>

class TDbConnection;
class TMemTable;

// Replaces the set's corrections; each row names its record's ID as `data`
// holds it now. Throws EUserError when there are corrections and the
// database has no table for them.
void WriteCorrections(TDbConnection &conn, int64_t dsid, const TMemTable &data,
                      const std::vector<TCorrection> &corrections);
void DeleteCorrections(TDbConnection &conn, int64_t dsid);
// In the order they were made; none when the database has no table for them.
std::vector<TCorrection> ReadCorrections(TDbConnection &conn, int64_t dsid);

// The heading of a set's audit (tallymere-cli testset audit).
inline const char *const kCorrectionAuditHeading = "TestSet\tRecord\tID\tWhat\tRead\tSet\tUser\tTime\tFile\tPage";
