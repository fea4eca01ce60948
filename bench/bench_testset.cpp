// Saving and loading a class as a test set: 500 records of 110 questions
// saved into the local database (replacing the set each time) and loaded back
// into the wizard's record table, which scores every record as it is posted;
// and the same set read from a .tsf file into the database. The ".../postgres"
// runs do the same on a school's shared store: a private server started for
// the run, reached over its Unix socket as a teacher.
#include "BenchSession.h"
#include "ISound.h"
#include "TDbConnection.h"
#include "TDbLiveQuery.h"
#include "TScriptedPrompts.h"
#include "TestSession.h"
#include "uDatabaseStart.h"
#include "uExchangeLoad.h"
#include "uTestSetFile.h"
#include "uSharedStore.h"
#include "uTestSetStore.h"

#include "../tests/support/PgServer.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {
constexpr int kRecords = 500, kQuestions = 110;

// The shared store, set up once for the run with one teacher; empty when
// the server could not be started.
std::string SharedStore() {
  static TPgServer server;
  static const std::string address = [] {
    if (!server.Ready()) return std::string();
    TDbConnection admin;
    admin.SetPath(server.Uri("admin1"));
    if (!admin.Open(TDbLogin{})) return std::string();
    InitSharedStore(admin, [](const std::string &) {});
    GrantSharedStore(admin, "t1", false);
    return server.Uri("t1");
  }();
  return address;
}

struct TClass {
  std::filesystem::path Dir = std::filesystem::temp_directory_path() / "tallymere-bench-testset";
  TScriptedPrompts Prompts;
  TSilentSound Sound;
  TestSession S{Prompts, Sound};
  TDbConnection Db;
  int64_t Saved = 0; // the DSID of the set saved
  explicit TClass(bool shared = false) {
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    OpenAndUpgradeDatabase(Db, shared ? SharedStore() : (Dir / "DataDB.add").string(), TDbLogin{}, Prompts);
    SetUpKeyedSession(S, "33004", kQuestions);
    for (int r = 1; r <= kRecords; ++r) {
      S.kbmData.Append();
      S.kbmData.SetInteger("RecNo", r);
      S.kbmData.SetInteger("IDNo", 1000 + r);
      for (int q = 1; q <= kQuestions; ++q)
        S.kbmData.SetString("Q" + std::to_string(q), "ABCD"[(q + r) % 4] + std::string());
      S.kbmData.Post();
    }
  }
  ~TClass() {
    Db.Close();
    std::filesystem::remove_all(Dir);
  }
  // Saving under one name again keeps the set's number, and on a server the
  // replaced rows stay behind it until the server's cleaning comes round: the
  // loading benchmark saves under a name of its own so it reads one set's rows,
  // not the saving benchmark's leftovers.
  void Save(const std::string &name = "Class") {
    TDbLiveQuery list(Db);
    OpenTestSetList(list);
    SaveTestSet(Db, list, name, {S.kbmData, kQuestions, "Bench", "B1", 0, {2024, 3, 7}});
    Saved = list.AsInteger("DSID");
  }
};

void Save(benchmark::State &state, bool shared) {
  TClass c(shared);
  if (!c.Db.Connected()) return state.SkipWithError("no database");
  for (auto _ : state) c.Save();
  state.counters["rows"] = kRecords * kQuestions;
}

void Load(benchmark::State &state, bool shared) {
  TClass c(shared);
  if (!c.Db.Connected()) return state.SkipWithError("no database");
  c.Save("Class to load");
  for (auto _ : state) {
    c.S.kbmData.EmptyTable();
    if (LoadTestSet(c.Db, c.Saved, c.S.kbmData, kQuestions) != kRecords) state.SkipWithError("records missing");
  }
}
// Every round adds one more set of 55,000 detail rows, read piece by piece
// inside one transaction.
void Import(benchmark::State &state) {
  TClass c;
  c.Save();
  const std::string file = (c.Dir / "class.tsf").string();
  {
    TDbLiveQuery list(c.Db);
    OpenTestSetList(list);
    WriteTestSetFile(c.Db, list, file);
  }
  for (auto _ : state)
    if (LoadTestSetFile(file, c.Db, c.Prompts).HeadsRead != 1) state.SkipWithError("set not read");
  state.counters["rows"] = kRecords * kQuestions;
}
} // namespace

BENCHMARK_CAPTURE(Save, local, false)->Name("TestSet/Save/500x110")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, local, false)->Name("TestSet/Load/500x110")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Save, postgres, true)->Name("TestSet/Save/500x110/postgres")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, postgres, true)->Name("TestSet/Load/500x110/postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(Import)->Name("TestSet/Import/500x110")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
