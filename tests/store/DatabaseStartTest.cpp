#include "ProgramFolder.h"
#include "TDbLiveQuery.h"
#include "TScriptedPrompts.h"
#include "TempDb.h"
#include "TraceLog.h"
#include "uDatabaseStart.h"

#include <fstream>

TEST(DatabaseStart, ANewProgramFolderGetsACompleteDatabase) {
  TTempFolder folder;
  SetProgramFolder(folder.Path());
  TDbConnection conn;
  TScriptedPrompts prompts;
  EXPECT_TRUE(OpenAndUpgradeDatabase(conn, TDbLogin{"someone", "secret"}, prompts));
  SetProgramFolder("");
  EXPECT_EQ(conn.Path(), folder.File("DataDB.add"));
  for (const char *table : {"Profiles", "Master", "Points", "Groups", "GroupQ", "DataSets", "DataDetail"})
    EXPECT_TRUE(conn.HasTable(table)) << table;
  EXPECT_TRUE(prompts.Records().empty());

  TDbLiveQuery profiles(conn), sets(conn);
  OpenProfileList(profiles);
  OpenTestSetList(sets);
  EXPECT_TRUE(profiles.IsEmpty());
  EXPECT_TRUE(sets.HasField("DSTestID"));
}

TEST(DatabaseStart, AnUnusableFileIsReportedAndLeavesTheConnectionClosed) {
  TTempFolder folder;
  std::string path = folder.File("DataDB.add");
  std::ofstream(path) << std::string(4096, 'x');
  TDbConnection conn;
  TScriptedPrompts prompts;
  std::string traced;
  SetTraceSink([&](const std::string &line) { traced += line + "\n"; });
  EXPECT_FALSE(OpenAndUpgradeDatabase(conn, path, TDbLogin{"someone", "KWMBTQ-secret"}, prompts));
  SetTraceSink(nullptr);
  EXPECT_NE(traced.find("Database open failed"), std::string::npos);
  EXPECT_EQ(traced.find("secret"), std::string::npos);
  EXPECT_FALSE(conn.Connected());
  ASSERT_EQ(prompts.Messages().size(), 1u);
  std::string shown = prompts.Messages()[0];
  EXPECT_EQ(shown.rfind("The database \"" + path + "\" cannot be opened:\r\n", 0), 0u) << shown;
  EXPECT_GT(shown.size(), ("The database \"" + path + "\" cannot be opened:\r\n").size()); // the engine's reason
  EXPECT_EQ(shown.find("secret"), std::string::npos);
  EXPECT_EQ(prompts.Records()[0].Kind, TMsgKind::Error);
}
