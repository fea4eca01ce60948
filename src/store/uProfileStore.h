#pragma once
// Profiles in the local database: a Profiles row with its Groups, GroupQ,
// Master and Points rows. Saving and deleting are all or nothing: a failure
// leaves the previous profile whole. Reading a profile back fills the
// session's tables (groups, points and penalties, answer key).
#include <cstdint>
#include <string>

class TDbConnection;
class TDbCursor;
class TDbLiveQuery;
class TMemTable;

// The wizard's choices a profile keeps (the Configuration and Output pages).
struct TProfileSetup {
  std::string TestName, TestID, FormNo;
  std::string RelQuest; // the "Number of Relevant Questions" edit as typed
  bool Sounds = true;
  int DefExpFmt = -1; // position in the export format list, -1 for none
  std::string LastSaveDir;
  bool UseQuotes = false, UseStdNames = false;
  std::string NamesFile;
  bool UseLeadingZeros = true, PrintScan = false;
  std::string PrintScanTo;
  std::string OddLbls = "ABCDEF", EvenLbls = "ABCDEF";
};

// The session tables a profile is saved from and read into, for n questions.
struct TProfileTables {
  TMemTable &Master;  // the one answer-key record: Qq, Pq, Sq
  TMemTable &Groups;  // GGroupNo, GGroupDesc
  TMemTable &QGroups; // QQuestionNo, QGroups
  int Questions = 0;
};

// The setup held by the list's current row.
TProfileSetup ReadProfileSetup(const TDbCursor &row);

// Saves the setup and tables under name: the list's current row is replaced
// when its PFName equals name exactly, otherwise a new profile is appended.
// Every point and penalty text must be a number (empty counts as 0): one that
// is not stops the save before anything is written, with a message naming
// the question. Throws EUserError; afterwards the list's current row is the
// saved profile (or, after a failure, the one that was current).
void SaveProfile(TDbConnection &conn, TDbLiveQuery &list, const std::string &name, const TProfileSetup &setup,
                 const TProfileTables &tables);

// Deletes the list's current profile with all its rows. Throws EUserError.
void DeleteProfile(TDbConnection &conn, TDbLiveQuery &list);

// Reading a profile into the session. Rows are matched to questions by their
// order; questions beyond the profile's last row get point 1, penalty 0 and
// an empty answer.
void ReadProfileGroups(TDbConnection &conn, int64_t pfNo, TMemTable &groups, TMemTable &qgroups);
void ReadProfilePoints(TDbConnection &conn, int64_t pfNo, TMemTable &master, int questions);
void ReadProfileMaster(TDbConnection &conn, int64_t pfNo, TMemTable &master, int questions);
// The number of Master rows of a profile (0: it holds no answer key).
int ProfileMasterRows(TDbConnection &conn, int64_t pfNo);
