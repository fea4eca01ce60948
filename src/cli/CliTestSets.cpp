/*
 * Finds a saved test set by its exact name and loads it in place of the session's records.
 * ReplaceWithTestSet opens the list, locates the set and calls RequireIdsFit only when the sheets
 * carry ID digits. A different question count only warns, and the records are emptied before
 * loading.
 */
#include "CliTestSets.h"

#include "EUserError.h"
#include "IPrompts.h"
#include "TDbLiveQuery.h"
#include "TestSession.h"
#include "uDatabaseStart.h"
#include "uTestSetStore.h"

#include <stdexcept>

void LocateTestSet(TDbLiveQuery &list, const std::string &name) {
  // Not a message of the run: nothing is scored or printed.
  if (!list.Locate("DSName", name)) throw std::runtime_error("no test set named \"" + name + "\" in the database");
}

int ReplaceWithTestSet(TestSession &s, TDbConnection &db, const std::string &name, IPrompts &prompts) {
  TDbLiveQuery list(db);
  OpenTestSetList(list);
  LocateTestSet(list, name);
  if (s.IdDigits > 0) RequireIdsFit(db, list.AsInteger("DSID"), name, s.IdDigits);
  const int64_t saved = list.AsInteger("DSNumQuest");
  // The set is still loaded after this warning; the count compared is RelevantQuestions, the same
  // count LoadTestSet is given.
  if (saved != s.RelevantQuestions)
    ShowWarning(prompts, "The current data has a different number of questions than the selected saved test data.\r\n"
                         "Current data has " +
                             std::to_string(s.RelevantQuestions) + " questions \r\nSaved data has " +
                             std::to_string(saved) + " questions");
  s.kbmData.EmptyTable();
  int loaded = LoadTestSet(db, list.AsInteger("DSID"), s.kbmData, s.RelevantQuestions, s.Corrections);
  // RecordCounter comes from the highest record number among the loaded records, not from the
  // count that is returned.
  s.RecordCounter = static_cast<int>(HighestRecNo(s.kbmData));
  return loaded;
}
