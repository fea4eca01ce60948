#pragma once
// The section reader: inserts one row per section of the tokenised exchange
// text, stepping through the items by counting them. A section that fails
// (the store refuses the row, a tag names no column, the items end early)
// shows its message and asks whether to go on; rows already inserted stay in
// the loading's transaction (uExchangeLoad.h decides what is kept).
#include "DbTypes.h"
#include "HyperParse.h"
#include "uItemWindow.h"
#include "uSectionDefs.h"

#include <map>
#include <string>
#include <vector>

class TDbConnection;
class IPrompts;

struct TSectionResult {
  int64_t Next = 0;    // the item after the section (where it failed, when it did)
  bool Failed = false; // the section was given up
  bool Stop = false;   // the user chose not to go on loading
};

class TSectionReader {
public:
  TSectionReader(TDbConnection &conn, IPrompts &prompts) : FConn(conn), FPrompts(prompts) {}

  // Reads the section whose opening tag is item p, owned by number owner.
  // A failure the store cannot go on from (it gave up the whole import's
  // transaction, as on a full disk) is thrown as EDbError instead of asked
  // about.
  TSectionResult Read(TItemWindow &items, int64_t p, int64_t owner, const TSectionDef &def);

  static const char *ContinueQuestion() { return "Do you want to continue loading?"; }

private:
  struct TInsert;
  void ReadFields(TItemWindow &items, int64_t &p, const TSectionDef &def, TInsert &insert);
  const std::vector<TDbColumn> &Columns(const std::string &table);
  TDbConnection &FConn;
  IPrompts &FPrompts;
  std::map<std::string, std::vector<TDbColumn>> FColumns;
};
