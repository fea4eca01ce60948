#pragma once
// UpgradeDatabase brings the schema of a database from an older release up to
// the current layout. It runs every time the wizard opens the database and
// finds nothing to do on a current one.
//
// A failed schema change shows its message and the next steps still run. A
// failed probe (a base table missing) or a failed create of the test set
// tables is not handled here: its EDbError reaches the caller.
#include <string>

class TDbConnection;
class IPrompts;

void UpgradeDatabase(TDbConnection &conn, IPrompts &prompts);

// The messages of the steps, shown in an error box with an OK button.
namespace UpgradeMessages {
inline const std::string PointValue = "Failed to update point value column in database.";
inline const std::string Penalty = "Failed to add penalty value column in database.";
inline const std::string GroupDesc = "Failed to widen group/sub group description column in database.";
inline const std::string PrintScan = "Failed to add print scan columns in database.";
inline const std::string AnswerLabels = "Failed to add answer labels columns in database.";
inline const std::string DetailComment = "Failed to add comment column to test set detail table in database.";
} // namespace UpgradeMessages
