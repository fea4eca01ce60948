#pragma once
// Test sets in the local database: a DataSets row and one DataDetail row per
// student record and question. Saving and deleting are all or nothing: a
// failure leaves the previous state of that set whole. Loading appends the
// set's records to the wizard's record table with new record numbers.
#include "DbTypes.h"
#include "uCorrections.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TDbConnection;
class TDbLiveQuery;
class TMemTable;

// What a saved set is made from.
struct TTestSetSource {
  TMemTable &Data; // kbmData: RecNo, IDNo, Qq, Pq
  int Questions = 0;
  std::string TestName, TestID;
  int64_t ProfileNo = 0; // PFNo of the profile list's current row, 0 when it is empty
  TDbDate Today;
  // The teacher's corrections of these records, saved beside them (none when null).
  const std::vector<TCorrection> *Corrections = nullptr;
};

// Progress while saving: the record (1..records) and the question (1..n)
// just written, for the two bars of the dialog.
using TSaveProgress = std::function<void(int record, int records, int question, int questions)>;

// Saves the records under name: the first listed set of exactly that name
// keeps its DSID and gets new detail rows; otherwise a set is appended with
// the next DSID. The list's current row is the saved set afterwards (after a
// failure, the row it was on). Throws EUserError.
void SaveTestSet(TDbConnection &conn, TDbLiveQuery &list, const std::string &name, const TTestSetSource &source,
                 const TSaveProgress &progress = {});

// Deletes the list's current set with its detail rows. Throws EUserError.
void DeleteTestSet(TDbConnection &conn, TDbLiveQuery &list);

// Adds the set's records to data, numbered on from the highest RecNo there.
// Rows are read in DDID order; a change of student ID starts a new record and
// a student's rows after the first n are skipped. Every record is posted (and
// so scored) as it is completed. Returns the number of records added.
int LoadTestSet(TDbConnection &conn, int64_t dsid, TMemTable &data, int questions);
// The same, and the set's corrections kept with the records loaded.
int LoadTestSet(TDbConnection &conn, int64_t dsid, TMemTable &data, int questions, TCorrections &corrections);

// The student IDs of the set that the form's digits cannot hold (more digits,
// or below 0), each once in the set's order; at most limit of them, and
// how many there are in all in *count.
std::vector<int64_t> IdsWiderThan(TDbConnection &conn, int64_t dsid, int digits, int limit, int64_t *count);

// Refuses (EUserError) a set holding IDs the form's digits cannot hold: every
// output would cut them short, so that students look alike. The message
// names the set, the digits and the IDs.
void RequireIdsFit(TDbConnection &conn, int64_t dsid, const std::string &name, int digits);

// The highest RecNo in data, 0 when it is empty.
int64_t HighestRecNo(const TMemTable &data);

// Today's date, as a saved set records it.
TDbDate TodayDate();

// The dates of a test set file, M/d/yyyy whatever the locale ("3/7/2024"); a
// text that is no ISO date stays as it is. Reading converts them back
// (ExchangeDate).
std::string TestSetFileDate(const std::string &isoDate);
