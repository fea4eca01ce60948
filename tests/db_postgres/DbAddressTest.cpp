// Reading a database address: a file name stays a file; a server address
// gives its parts, and a password in it is refused without being repeated.
#include "DbAddress.h"
#include "DbTypes.h"

#include <gtest/gtest.h>

TEST(DbAddress, PartsOfAnAddress) {
  struct TCase {
    std::string Text, User, Host, Database;
    int Port;
    size_t Options;
  } cases[] = {
      {"postgresql://admin1@/school?host=/tmp/pg%20a", "admin1", "/tmp/pg a", "school", 0, 0},
      {"postgresql://db.school.example:5433/marks?sslmode=require", "", "db.school.example", "marks", 5433, 1},
      {"postgres://t1@[::1]:6000/marks", "t1", "::1", "marks", 6000, 0},
      {"postgresql:///marks?host=/run/postgresql&port=5444&application_name=x", "", "/run/postgresql", "marks", 5444,
       1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Text);
    ASSERT_TRUE(IsServerAddress(c.Text));
    const TServerAddress a = ParseServerAddress(c.Text);
    EXPECT_EQ(a.User, c.User);
    EXPECT_EQ(a.Host, c.Host);
    EXPECT_EQ(a.Database, c.Database);
    EXPECT_EQ(a.Port, c.Port);
    EXPECT_EQ(a.Options.size(), c.Options);
  }
  for (const char *file : {"DataDB.add", "/srv/school/DataDB.add", "postgresql.db", "C:\\data\\DataDB.add"})
    EXPECT_FALSE(IsServerAddress(file)) << file;
}

TEST(DbAddress, RefusedAddressesNameNoPassword) {
  for (const char *text : {"postgresql://t1:Sesame99@host/school", "postgresql://host/school?password=Sesame99",
                           "postgresql://host:port/school", "postgresql://host:99999/school", "postgresql://host/"}) {
    SCOPED_TRACE(text);
    try {
      ParseServerAddress(text);
      ADD_FAILURE() << "accepted";
    } catch (const EDbError &e) {
      EXPECT_EQ(std::string(e.what()).find("Sesame99"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ShownLocation(text).find("Sesame99"), std::string::npos) << ShownLocation(text);
  }
  EXPECT_EQ(ShownLocation("postgresql://t1:Sesame99@host/school?sslmode=require&password=Sesame99&x=1"),
            "postgresql://t1:***@host/school?sslmode=require&password=***&x=1");
  EXPECT_EQ(ShownLocation("postgresql://t1@host/school"), "postgresql://t1@host/school");
}
