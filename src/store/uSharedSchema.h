#pragma once
// The statements that make a shared store: its tables in the server's types
// (counters as identity columns, memo as text, dates, booleans), the owner
// columns, indexes and row-level security rules. Each object is made only
// when missing, so running them twice makes nothing the second time.
#include <string>
#include <vector>

struct TSharedObject {
  std::string What;   // told when it is made, e.g. "table DataSets"
  std::string Exists; // a select that returns a row when it is there already
  std::vector<std::string> Make;
};

// Group roles first, then tables, indexes, counters, rules; grants last.
const std::vector<TSharedObject> &SharedStoreObjects();
// Statements that may run every time (grants): they change nothing when done.
const std::vector<std::string> &SharedStoreGrants();
