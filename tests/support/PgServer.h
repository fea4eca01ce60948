#pragma once
// A private PostgreSQL 15 server for one test program: made in a temporary
// folder of its own (so parallel runs never meet), reached only through a
// Unix socket in that folder (no TCP), and stopped and removed at the end.
// As root the server runs as the "postgres" user, since initdb refuses root.
//
// It holds the database "school", owned by "admin1" (who may create roles),
// the login roles "t1" and "t2" (made teachers by the test), and "locked",
// which must give a password the tests never have.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

class TPgServer {
public:
  TPgServer() {
    char folder[] = "/tmp/tallymere-pg-XXXXXX";
    if (!::mkdtemp(folder)) return;
    FFolder = folder;
    ::chmod(folder, 0777);
    if (!Run(AsServerUser(Bin("initdb") + " -N --no-locale -E UTF8 -A trust -U postgres -D " + Data()) + " >" + FFolder + "/initdb.log 2>&1"))
      return;
    {
      // One user that must give a password, to see the program never prompts.
      const std::string hba = Data() + "/pg_hba.conf";
      std::string rest = ReadFile(hba);
      std::ofstream(hba) << "local all locked scram-sha-256\n" << rest;
    }
    FStarted = Run(AsServerUser(Bin("pg_ctl") + " -D " + Data() + " -w -l " + FFolder + "/server.log -o \"-k " +
                                FFolder + " -c listen_addresses='' -c fsync=off\" start") +
                   " >/dev/null 2>&1");
    FReady = FStarted;
    for (const char *sql : {"create role admin1 login createrole", "create database school owner admin1",
                            "create role t1 login", "create role t2 login",
                            "create role locked login password 'unknown'"})
      FReady = FReady && Sql(sql);
  }
  ~TPgServer() {
    if (FStarted) Run(AsServerUser(Bin("pg_ctl") + " -D " + Data() + " -m immediate -w stop") + " >/dev/null 2>&1");
    std::error_code ec;
    if (!FFolder.empty()) std::filesystem::remove_all(FFolder, ec);
  }
  TPgServer(const TPgServer &) = delete;
  TPgServer &operator=(const TPgServer &) = delete;

  bool Ready() const { return FReady; }
  const std::string &Folder() const { return FFolder; }
  // The address of the school database for user, through the socket.
  std::string Uri(const std::string &user) const { return "postgresql://" + user + "@/school?host=" + FFolder; }

  // Runs statements as the server's superuser; true when all succeeded.
  bool Sql(const std::string &sql, const std::string &database = "postgres") const {
    return Run("psql -X -q -v ON_ERROR_STOP=1 -h " + FFolder + " -U postgres -d " + database + " -c " + Quote(sql) +
               " >/dev/null 2>&1");
  }
  // The first column of the rows a select returns (as the superuser, on school), one line each.
  std::string Rows(const std::string &sql) const {
    const std::string out = FFolder + "/rows.txt";
    Run("psql -X -q -At -h " + FFolder + " -U postgres -d school -c " + Quote(sql) + " >" + out + " 2>&1");
    return ReadFile(out);
  }

private:
  static std::string Bin(const std::string &name) { return "/usr/lib/postgresql/15/bin/" + name; }
  std::string Data() const { return FFolder + "/data"; }
  static std::string AsServerUser(const std::string &cmd) {
    return ::geteuid() == 0 ? "runuser -u postgres -- " + cmd : cmd;
  }
  static bool Run(const std::string &cmd) { return std::system(cmd.c_str()) == 0; }
  static std::string Quote(const std::string &s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  }
  static std::string ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string FFolder;
  bool FStarted = false, FReady = false;
};
