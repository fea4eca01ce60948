#pragma once
// Test sets for the command-line program: finding a saved set by name or
// number, and loading one into the records as "Load Test Set: Replace" does.
#include <cstdint>
#include <optional>
#include <string>

class TDbConnection;
class TDbLiveQuery;
class TestSession;
class IPrompts;

// Moves list (open on the sets of type TEST) to the first set named name
// exactly; throws std::runtime_error when there is none.
void LocateTestSet(TDbLiveQuery &list, const std::string &name);

// Empties the records and loads the set named name; a set of another question
// count is loaded after its warning (shown, not asked). Returns the records loaded.
int ReplaceWithTestSet(TestSession &s, TDbConnection &db, const std::string &name, IPrompts &prompts);
