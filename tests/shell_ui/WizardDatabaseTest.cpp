// The wizard with a local database it cannot use: it opens all the same,
// says which file is at fault and hides Load Profile.
#include "DbSchema.h"
#include "TempDb.h"
#include "WizardFixture.h"
#include "uDatabaseStart.h"

#include <gtest/gtest.h>
#include <unistd.h>

TEST(WizardDatabase, ADamagedDatabaseLeavesTheWizardWorkingWithoutProfiles) {
  // The fixture's program folder, with a damaged DataDB.add already in it.
  const auto folder = std::filesystem::temp_directory_path() / ("tallymere-wizard-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "DataDB.add").string();
  {
    TDbConnection conn;
    TScriptedPrompts quiet;
    ASSERT_TRUE(OpenAndUpgradeDatabase(conn, path, TDbLogin{}, quiet));
    for (int q = 1; q <= 300; ++q)
      ExecuteStatement(conn, "insert into Points values (1, " + std::to_string(q) + ", 1, 0)");
  }
  DamageDatabasePages(path);

  TScriptedPrompts prompts;
  TWizardServices extra;
  extra.OpenDatabase = RealWizardServices(nullptr, prompts).OpenDatabase;
  TWizardFixture f("", extra);
  f.Show();
  EXPECT_FALSE(f.L().LoadProfileVisible);
  EXPECT_FALSE(f.W->Control("btnProfile")->isVisibleTo(f.W.get()));
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0].rfind("The database \"" + path + "\" cannot be opened:\r\n", 0), 0u);
  EXPECT_NE(prompts.Messages()[0].find(DatabaseAdvice), std::string::npos);
}
