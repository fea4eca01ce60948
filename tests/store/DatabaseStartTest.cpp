/*
 * Checks how OpenAndUpgradeDatabase opens the program's data file. A new program folder gets a
 * full DataDB.add. A file that cannot be used gives exactly one error message and leaves the
 * connection closed. A closed database leaves no file beside it, and write-protected files open
 * for reading. Helpers in the anonymous namespace build a one-profile database, read raw header
 * bytes and count profile rows. Each case works in its own TTempFolder, and the read-only cases
 * give owner write back before their case ends.
 */
#include "ProgramFolder.h"
#include "TDbLiveQuery.h"
#include "TScriptedPrompts.h"
#include "TempDb.h"
#include "TraceLog.h"
#include "uDatabaseStart.h"

#include "DbSchema.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

TEST(DatabaseStart, ANewProgramFolderGetsACompleteDatabase) {
  TTempFolder folder;
  // The overload without a path finds the file through the program folder, so the folder is set
  // first and cleared right after the call so later tests do not pick it up.
  SetProgramFolder(folder.Path());
  TDbConnection conn;
  TScriptedPrompts prompts;
  // No path is passed: the file name comes from the program folder, as the next check shows.
  EXPECT_TRUE(OpenAndUpgradeDatabase(conn, TDbLogin{"someone", "secret"}, prompts));
  SetProgramFolder("");
  EXPECT_EQ(conn.Path(), folder.File("DataDB.add"));
  for (const char *table : {"Profiles", "Master", "Points", "Groups", "GroupQ", "DataSets", "DataDetail"})
    EXPECT_TRUE(conn.HasTable(table)) << table;
  // No recorded prompt means a new database is created without asking or warning.
  EXPECT_TRUE(prompts.Records().empty());

  TDbLiveQuery profiles(conn), sets(conn);
  OpenProfileList(profiles);
  OpenTestSetList(sets);
  EXPECT_TRUE(profiles.IsEmpty());
  // An empty test-set list still shows its fields, so this proves the created schema has DSTestID.
  EXPECT_TRUE(sets.HasField("DSTestID"));
}

namespace {
// A database as the wizard leaves it, holding one profile.
void MakeDatabase(const std::string &path) {
  TDbConnection conn;
  TScriptedPrompts prompts;
  // An ASSERT failing in a void helper returns only from the helper; the caller goes on, so the
  // failure also shows up in later checks.
  ASSERT_TRUE(OpenAndUpgradeDatabase(conn, path, TDbLogin{}, prompts));
  TDbQuery q(conn);
  // The read-only test later reads this profile back as the first row of the profile list.
  q.SetSql("insert into Profiles (PFNo, PFName) values (1, 'Algebra')");
  q.ExecSql();
}

// The string is pre-filled with zero bytes, so a file shorter than at+count leaves the unread tail
// as '\0'.
std::string FileBytes(const std::string &path, size_t at, size_t count) {
  std::ifstream f(path, std::ios::binary);
  f.seekg(static_cast<std::streamoff>(at));
  std::string out(count, '\0');
  f.read(out.data(), static_cast<std::streamsize>(count));
  return out;
}

int64_t ProfileCount(TDbConnection &conn) {
  TDbQuery q(conn);
  q.SetSql("select count(*) as N from Profiles");
  q.Open();
  // count(*) is given the alias N so it can be read by field name.
  return q.AsInteger("N");
}
} // namespace

// Whatever makes the file unusable, the wizard still opens: the message names
// the file, gives the reason and says what to do; the connection stays closed.
TEST(DatabaseStart, AnUnusableFileIsReportedAndLeavesTheConnectionClosed) {
  // Each case builds a differently broken file at the path, and the same open is then tried on
  // every one.
  struct Case {
    const char *name;
    std::function<void(const std::string &)> make;
  } cases[] = {
      {"not a database", [](const std::string &path) { std::ofstream(path) << std::string(4096, 'x'); }},
      {"damaged pages",
       [](const std::string &path) {
         // Starts from a valid database, so the file still looks like a database until its pages
         // are read.
         MakeDatabase(path);
         DamageDatabasePages(path);
       }},
      {"a base table missing",
       [](const std::string &path) {
         MakeDatabase(path);
         // A plain connection drops Points, leaving a file whose schema lacks one base table.
         TDbConnection conn;
         conn.SetPath(path);
         ASSERT_TRUE(conn.Open(TDbLogin{}));
         ExecuteStatement(conn, "drop table Points");
       }},
  };
  for (const auto &c : cases) {
    TTempFolder folder;
    const std::string path = folder.File("DataDB.add");
    c.make(path);
    TDbConnection conn;
    TScriptedPrompts prompts;
    std::string traced;
    // The sink captures the local string by reference, so it is cleared straight after the open,
    // before that string goes out of scope.
    SetTraceSink([&](const std::string &line) { traced += line + "\n"; });
    // The password contains the word "secret" so that the trace and the message can be searched
    // for it.
    EXPECT_FALSE(OpenAndUpgradeDatabase(conn, path, TDbLogin{"someone", "KWMBTQ-secret"}, prompts)) << c.name;
    SetTraceSink(nullptr);
    EXPECT_NE(traced.find("Database open failed"), std::string::npos) << c.name;
    EXPECT_EQ(traced.find("secret"), std::string::npos) << c.name;
    EXPECT_FALSE(conn.Connected()) << c.name;
    ASSERT_EQ(prompts.Messages().size(), 1u) << c.name;
    // rfind(head, 0) == 0 holds only when the message starts with head.
    const std::string shown = prompts.Messages()[0], head = "The database \"" + path + "\" cannot be opened:\r\n";
    EXPECT_EQ(shown.rfind(head, 0), 0u) << shown;
    // For example, a message that is only head, the advice and a two-character line break fails
    // this check; anything longer must carry a reason.
    EXPECT_GT(shown.size(), head.size() + std::string(DatabaseAdvice).size() + 2) << shown; // the reason
    EXPECT_NE(shown.find(DatabaseAdvice), std::string::npos) << shown;
    EXPECT_EQ(shown.find("secret"), std::string::npos) << shown;
    EXPECT_EQ(prompts.Records()[0].Kind, TMsgKind::Error) << c.name;
  }
}

// Once closed, the file alone holds every row: nothing lies beside it and it
// is no longer in write-ahead mode, which a read-only copy could not open.
TEST(DatabaseStart, AClosedDatabaseIsOneSelfContainedFile) {
  // The copy goes into a second folder so that only the single file travels, with nothing beside
  // it.
  TTempFolder folder, copy;
  const std::string path = folder.File("DataDB.add");
  MakeDatabase(path);
  for (const char *beside : {"-wal", "-shm", "-journal"})
    EXPECT_FALSE(std::filesystem::exists(path + beside)) << beside;
  EXPECT_EQ(FileBytes(path, 18, 2), std::string("\x01\x01", 2)); // rollback-journal file format
  std::filesystem::copy_file(path, copy.File("DataDB.add"));
  TDbConnection conn;
  conn.SetPath(copy.File("DataDB.add"));
  // Opening the copy and counting one profile shows that every committed row is in the main file.
  ASSERT_TRUE(conn.Open(TDbLogin{}));
  EXPECT_EQ(ProfileCount(conn), 1);
}

// Only a user without root's rights meets a write-protected file; ctest runs
// these once more under such a user (store_read_only).
TEST(DatabaseStartReadOnly, AWriteProtectedDatabaseOpensForReadingAndSavingSaysWhy) {
  // The permission bits do not stop root, so the protection would not hold.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
  struct Case {
    const char *name;
    bool protectFolder;
  } cases[] = {{"read-only folder", true}, {"read-only file", false}};
  for (const auto &c : cases) {
    TTempFolder folder;
    const std::string path = folder.File("DataDB.add");
    MakeDatabase(path);
    // Protecting the folder leaves the file writable but forbids creating anything beside it;
    // protecting the file alone forbids changing it.
    const std::string protect = c.protectFolder ? folder.Path() : path;
    std::filesystem::permissions(protect,
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    {
      TDbConnection conn;
      TScriptedPrompts prompts;
      // The open must succeed silently and only mark the connection ReadOnly.
      EXPECT_TRUE(OpenAndUpgradeDatabase(conn, path, TDbLogin{}, prompts)) << c.name;
      EXPECT_TRUE(prompts.Records().empty()) << c.name;
      EXPECT_TRUE(conn.ReadOnly()) << c.name;
      TDbLiveQuery profiles(conn);
      OpenProfileList(profiles);
      EXPECT_EQ(profiles.AsString("PFName"), "Algebra") << c.name;
      // Append and SetString only change the row in memory; Post is the step that reaches the
      // database, so the error is expected there.
      profiles.Append();
      profiles.SetString("PFName", "Geometry");
      try {
        profiles.Post();
        ADD_FAILURE() << c.name << ": saved to a read-only database";
      } catch (const EDbError &e) {
        EXPECT_NE(std::string(e.what()).find("Nothing can be saved to the database \"" + path + "\""),
                  std::string::npos)
            << e.what();
      }
    }
    // Owner write is given back so that the folder's contents can be listed and removed.
    std::filesystem::permissions(protect, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    // The first entry listed must be the database itself, so the read-only open is expected to
    // leave no side file that would be listed instead.
    EXPECT_EQ(std::filesystem::directory_iterator(folder.Path())->path().filename(), "DataDB.add") << c.name;
  }
}

// A file that an earlier release left in write-ahead mode is not damaged: in
// a folder this user may not write it cannot be read, and the message says
// so and how to get at it, instead of advising a backup.
TEST(DatabaseStartReadOnly, AWriteAheadFileInAReadOnlyPlaceIsNotCalledDamaged) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
  struct Case {
    const char *name;
    bool protectFolder;
  } cases[] = {{"read-only folder", true}, {"read-only file", false}};
  for (const auto &c : cases) {
    TTempFolder folder;
    const std::string path = folder.File("DataDB.add");
    MakeDatabase(path);
    {
      TDbConnection conn;
      conn.SetPath(path);
      ASSERT_TRUE(conn.Open(TDbLogin{}));
      // The journal mode is stored in the file, so closing this connection at the end of the block
      // leaves a write-ahead file.
      ExecuteStatement(conn, "PRAGMA journal_mode=WAL");
    }
    // In the file header, bytes 18 and 19 set to 2 mark write-ahead mode, so this confirms the
    // setup before the file is protected.
    ASSERT_EQ(FileBytes(path, 18, 2), std::string("\x02\x02", 2));
    const std::string protect = c.protectFolder ? folder.Path() : path;
    std::filesystem::permissions(protect, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    TDbConnection conn;
    TScriptedPrompts prompts;
    // The result is kept and permissions are restored before any ASSERT, so a failing check cannot
    // leave the folder protected.
    const bool opened = OpenAndUpgradeDatabase(conn, path, TDbLogin{}, prompts);
    std::filesystem::permissions(protect, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    if (c.protectFolder) {
      // A write-ahead file in a folder that cannot be written is expected to fail to open, with a
      // message that speaks of access and not of damage.
      EXPECT_FALSE(opened);
      ASSERT_EQ(prompts.Messages().size(), 1u);
      const std::string shown = prompts.Messages()[0];
      EXPECT_NE(shown.find("The file is not damaged"), std::string::npos) << shown;
      EXPECT_NE(shown.find("write access to that folder"), std::string::npos) << shown;
      EXPECT_EQ(shown.find("backup"), std::string::npos) << shown;
    } else {
      // Its folder may be written: it is read as it is.
      ASSERT_TRUE(opened) << (prompts.Messages().empty() ? "" : prompts.Messages()[0]);
      EXPECT_TRUE(conn.ReadOnly());
      EXPECT_EQ(ProfileCount(conn), 1);
    }
  }
}
