/*
 * Runs the import and export halves of an exchange command for whichever table a TCliExchange
 * describes; the kind supplies the loader, the writer and the columns to match.
 */
#include "CliExchange.h"

#include "CliArgs.h"
#include "CliCommands.h"
#include "EUserError.h"
#include "TDbLiveQuery.h"
#include "uFileWalk.h"

int ImportExchangeFile(const TCliExchange &kind, TDbConnection &conn, const std::string &file, IPrompts &prompts) {
  TWalkResult r = kind.Load(file, conn, prompts);
  // A file with three sections of which one failed gives 2, and so does a walk that found no
  // section at all.
  return r.SectionsFailed > 0 || r.Stopped || r.SectionsFound == 0 ? 2 : 0;
}

int ExportExchangeFile(const TCliExchange &kind, TDbConnection &conn, const TCliArgs &args,
                       const std::vector<std::string> &rest) {
  const std::string out = args.Value("out");
  if (out.empty()) throw ECliUsage{"export needs --out FILE"};
  TDbLiveQuery list(conn);
  list.Open(kind.Table);
  bool found = false;
  std::string which;
  // With --number the rows are scanned in order, and the first whose key column equals the number
  // is used; the cursor stays on that row for Write.
  if (args.Has("number")) {
    if (!rest.empty()) throw ECliUsage{"give a " + kind.What + " NAME or --number N, not both"};
    // The option is present here, so the fallback 0 is never returned; text that is not a whole
    // number is refused by IntValue.
    const int64_t number = args.IntValue("number", 0);
    which = "numbered " + std::to_string(number);
    for (int r = 0; r < list.RecordCount() && !found; ++r) {
      list.MoveTo(r);
      found = list.AsInteger(kind.KeyColumn) == number;
    }
  } else {
    if (rest.size() != 1) throw ECliUsage{"give one " + kind.What + " NAME or --number N"};
    which = "named \"" + rest[0] + "\"";
    // Without --number exactly one NAME must be given, and Locate matches it against the name
    // column.
    found = list.Locate(kind.NameColumn, rest[0]);
  }
  if (!found) throw EUserError("no " + kind.What + " " + which + " in the database");
  // Write reads the row the cursor stands on.
  kind.Write(conn, list, out);
  return 0;
}
