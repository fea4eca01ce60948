#pragma once
// Changes made through a live list (the profile list, the test set list) and
// the statements that go with them, in one transaction: all or nothing.
#include "TDbConnection.h"
#include "TDbLiveQuery.h"

#include <string>

// Runs work in one transaction. After a failure the list is read again (its
// rows may show what was rolled back), put back on the row it was on (by
// keyColumn), and the error goes on to the caller.
template <class F> void ListTransaction(TDbConnection &conn, TDbLiveQuery &list, const std::string &keyColumn, F work) {
  const bool had = !list.IsEmpty() && list.State() == TTableState::Browse;
  const int64_t was = had ? list.AsInteger(keyColumn) : 0;
  try {
    InTransaction(conn, work);
  } catch (...) {
    list.Cancel();
    list.Refresh();
    for (list.First(); had && !list.Eof(); list.Next())
      if (list.AsInteger(keyColumn) == was) break;
    if (list.Eof() && !list.IsEmpty()) list.First();
    throw;
  }
}
