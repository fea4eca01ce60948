#pragma once
// The sections of the exchange files: a head section (PROFILES, DATASETS)
// opens a profile or test set and owns the record sections that follow it.
#include <cstdint>
#include <string>
#include <vector>

class TDbConnection;

enum class TSectionKind { Head, Record };

struct TSectionDef {
  std::string Tag; // the opening tag's name, e.g. "GROUPS"
  TSectionKind Kind = TSectionKind::Record;
  std::string Table;
  std::string KeyColumn;                            // takes the owning number
  std::string StopText;                             // a field tag named anywhere in it ends the section
  std::string ExtraColumn;                          // a further program-assigned number ("" for none)
  std::string Message;                              // shown before the failure's text
  int64_t (*NextNumber)(TDbConnection &) = nullptr; // heads: the key; records: the extra column
  // Why a field's text cannot be taken although it suits its column's type
  // ("" when it can); the reader adds the line. Null: every value is taken.
  std::string (*Refusal)(const std::string &column, const std::string &text) = nullptr;
};

struct TExchangeFormat {
  std::string What; // "profile" or "test set", for messages
  TSectionDef Head;
  std::vector<TSectionDef> Records;
};

const TExchangeFormat &ProfileFileFormat(); // .pff: PROFILES with GROUPS, GROUPQ, MASTER, POINTS
const TExchangeFormat &TestSetFileFormat(); // .tsf: DATASETS with DATADETAIL
