// One database file used by several programs at once, and programs killed
// while they write to it: every save ends whole or not at all, nothing fails
// for being second, and the file stays sound.
#include "CliRun.h"
#include "TDbLiveQuery.h"
#include "TMemTable.h"
#include "TScriptedPrompts.h"
#include "uDatabaseStart.h"
#include "uTestSetStore.h"

#include <chrono>
#include <csignal>
#include <random>
#include <spawn.h>
#include <thread>

extern char **environ;

namespace {
using Strings = std::vector<std::string>;

// A set of records x questions as the program writes it.
Strings SetLines(const std::string &name, int records, int questions) {
  Strings lines{"<DATASETS>",
                "  <DSType>TEST</DSType>",
                "  <DSName>" + name + "</DSName>",
                "  <PFNo>0</PFNo>",
                "  <DSNumQuest>" + std::to_string(questions) + "</DSNumQuest>",
                "  <DSModifyDate>3/7/2024</DSModifyDate>",
                "  <DSTestName>Unit 1</DSTestName>",
                "  <DSTestID></DSTestID>"};
  for (int r = 1; r <= records; ++r)
    for (int q = 1; q <= questions; ++q)
      for (const std::string &l : Strings{"  <DATADETAIL>", "    <DDQuestion>" + std::to_string(q) + "</DDQuestion>",
                                          "    <DDValue>" + std::string(1, "ABCD"[(q + r) % 4]) + "</DDValue>",
                                          "    <DDRecNo>" + std::to_string(r) + "</DDRecNo>",
                                          "    <DDStdID>" + std::to_string(1000 + r) + "</DDStdID>",
                                          "    <DDPoints>1</DDPoints>", "  </DATADETAIL>"})
        lines.push_back(l);
  lines.push_back("</DATASETS>");
  return lines;
}

// A program started beside the test; Wait gives its exit status (-1 when a
// signal ended it).
class TChild {
public:
  explicit TChild(const Strings &argv) {
    std::vector<char *> args;
    for (const auto &a : argv) args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    if (posix_spawn(&FPid, args[0], nullptr, nullptr, args.data(), environ) != 0) FPid = -1;
  }
  ~TChild() {
    if (FPid > 0) Wait();
  }
  void Kill() { ::kill(FPid, SIGKILL); }
  int Wait() {
    int raw = 0;
    if (FPid <= 0 || ::waitpid(FPid, &raw, 0) != FPid) return -2;
    FPid = -1;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

private:
  pid_t FPid = -1;
};

std::string CliPath() { return std::string(TALLYMERE_BIN_DIR) + "/tallymere-cli"; }

class SharedDatabase : public TCliDbTest {
protected:
  // "name:details" of every set, in number order.
  std::string Sets() {
    return Rows("select DSName || ':' || (select count(*) from DataDetail d where d.DSID = s.DSID) as r "
                "from DataSets s order by DSID");
  }
  std::string Integrity() { return Rows("select integrity_check as r from pragma_integrity_check"); }
};

// The wizard keeps the database open and saves its records again and again,
// while other programs save scored sheets, import sets and list them: every
// save waits its turn instead of failing, and the file stays whole.
TEST_F(SharedDatabase, AProgramSavingBesideOthersNeverFailsOrDamagesTheFile) {
  // The wizard's saves are long enough that the others' keep meeting them.
  constexpr int kRounds = 12, kRecords = 300, kQuestions = 30;
  const std::string tsf = Folder.File("period.tsf"), errors = Folder.File("loop-errors.txt");
  WriteExchangeFile(tsf, SetLines("Imported", 20, 10));
  ASSERT_EQ(Cli({"testset", "list"}).Status, 0); // the file with its tables
  const std::string sheets = Folder.File("sheets");
  RunProgram(std::string(TALLYMERE_BIN_DIR) + "/make_score_sheets", {sheets}, Folder.Path());

  TDbConnection wizard;
  TScriptedPrompts prompts;
  ASSERT_TRUE(OpenAndUpgradeDatabase(wizard, Db(), TDbLogin{}, prompts));
  TMemTable data;
  data.AddField("RecNo", TFieldType::Integer);
  data.AddField("IDNo", TFieldType::LargeInt);
  for (int q = 1; q <= kQuestions; ++q) {
    data.AddField("Q" + std::to_string(q), TFieldType::Text, 1);
    data.AddField("P" + std::to_string(q), TFieldType::Text, 10);
  }
  data.Open();
  for (int r = 1; r <= kRecords; ++r) {
    data.Append();
    data.SetInteger("RecNo", r);
    data.SetInteger("IDNo", 2000 + r);
    for (int q = 1; q <= kQuestions; ++q) data.SetString("Q" + std::to_string(q), "A");
    data.Post();
  }

  // sh -c LOOP PROGRAM ERRORS ARGS...: PROGRAM ARGS run kRounds times.
  const std::string loop = "err=$1; shift; for i in $(seq " + std::to_string(kRounds) +
                           "); do \"$0\" \"$@\" >/dev/null 2>>\"$err\" || exit 1; done";
  TChild saver({"/bin/sh", "-c", loop, CliPath(), errors, "testset", "save", "Scored", "--db", Db(), "--form", "33004",
                "--questions", "10", "--master", sheets + "/master.tif", sheets + "/more"});
  TChild importer({"/bin/sh", "-c", loop, CliPath(), errors, "testset", "import", tsf, "--db", Db()});
  TChild lister({"/bin/sh", "-c", loop, CliPath(), errors, "testset", "list", "--db", Db()});
  for (int i = 0; i < kRounds; ++i) {
    TDbLiveQuery sets(wizard);
    OpenTestSetList(sets);
    EXPECT_NO_THROW(
        SaveTestSet(wizard, sets, "Wizard " + std::to_string(i), {data, kQuestions, "T", "", 0, {2024, 3, 7}}))
        << "round " << i;
  }
  EXPECT_EQ(saver.Wait(), 0);
  EXPECT_EQ(importer.Wait(), 0);
  EXPECT_EQ(lister.Wait(), 0);
  EXPECT_EQ(ReadFileBytes(errors), "");
  wizard.Close();

  EXPECT_EQ(Integrity(), "ok");
  EXPECT_EQ(Rows("select count(*) as r from DataSets"), std::to_string(2 * kRounds + 1));
  EXPECT_EQ(Rows("select count(*) as r from DataDetail d join DataSets s on s.DSID = d.DSID where DSName = 'Scored'"),
            "20");
  EXPECT_EQ(Rows("select count(*) as r from DataSets s where DSName like 'Wizard %' and (select count(*) from "
                 "DataDetail d where d.DSID = s.DSID) = " +
                 std::to_string(kRecords * kQuestions)),
            std::to_string(kRounds));
  EXPECT_EQ(Rows("select count(*) as r from DataSets s where DSName = 'Imported' and (select count(*) from "
                 "DataDetail d where d.DSID = s.DSID) = 200"),
            std::to_string(kRounds));
  for (const char *beside : {"-wal", "-shm", "-journal"})
    EXPECT_FALSE(std::filesystem::exists(Db() + beside)) << beside;
}

// An import killed at any moment leaves the set it was reading whole or not
// there at all.
TEST_F(SharedDatabase, AKilledImportLeavesNoPartOfASet) {
  constexpr int kRecords = 150, kQuestions = 20, kKills = 8;
  const std::string tsf = Folder.File("big.tsf");
  WriteExchangeFile(tsf, SetLines("BIG", kRecords, kQuestions));
  ASSERT_EQ(Cli({"testset", "list"}).Status, 0);
  // How long a whole import takes here, to kill within it.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Cli({"testset", "import", tsf}).Status, 0);
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  std::mt19937 random(20261216);
  for (int i = 0; i < kKills; ++i) {
    TChild import({CliPath(), "testset", "import", tsf, "--db", Db()});
    std::this_thread::sleep_for(std::chrono::microseconds(random() % (took.count() + 1)));
    import.Kill();
    import.Wait();
  }
  EXPECT_EQ(Integrity(), "ok");
  const std::string whole = "BIG:" + std::to_string(kRecords * kQuestions);
  const std::string sets = Sets();
  size_t at = 0;
  int count = 0;
  for (size_t end; at <= sets.size(); at = end + 1, ++count) {
    end = sets.find('|', at);
    if (end == std::string::npos) end = sets.size();
    EXPECT_EQ(sets.substr(at, end - at), whole) << sets;
  }
  EXPECT_GE(count, 1);
}
} // namespace
