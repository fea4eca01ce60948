#pragma once
// A school's shared store on a database server: the same tables as the local
// file, each teacher's test sets kept to that teacher, profiles read by all.
//
// The server enforces it: the tables carry an owner column (the user that
// made the row), row-level security lets a teacher read every profile but
// change only their own, read and change only their own test sets with their
// details and corrections, and lets an administrator read and change all.
// Teachers are members of the group role tallymere_teacher, administrators of
// tallymere_admin. Names are unique per owner.
#include <functional>
#include <string>

class TDbConnection;

inline const char *const kTeacherRole = "tallymere_teacher";
inline const char *const kAdminRole = "tallymere_admin";

// Sets the store up, as its administrator (a user who may create roles): the
// tables, the group roles, the rules, and this user made an administrator.
// In one transaction; run again it finds everything made and changes nothing.
// Each step done is told to note. Throws EUserError with the server's reason.
void InitSharedStore(TDbConnection &conn, const std::function<void(const std::string &)> &note);

// Makes user (created, able to log in, when the server has no such user) a
// teacher, or an administrator as well. Throws EUserError.
void GrantSharedStore(TDbConnection &conn, const std::string &user, bool admin);

// Throws EUserError when the store has not been set up with InitSharedStore:
// a teacher's program must not make tables the rules do not cover.
void RequireSharedStoreReady(TDbConnection &conn);

// The upgrade of a shared store runs under this lock, one workstation at a time.
void LockSharedStoreUpgrade(TDbConnection &conn);

// What a copy to the shared store did.
struct TStoreCopyResult {
  int Profiles = 0, TestSets = 0, Skipped = 0;
};

// Copies the profiles and test sets of the local database from to the shared
// store to, owned by the user connected. A name the user already has there is
// skipped and told to note, so a second copy adds nothing. Each profile and
// set is copied in a transaction of its own. Throws EUserError.
TStoreCopyResult CopyToSharedStore(TDbConnection &from, TDbConnection &to,
                                   const std::function<void(const std::string &)> &note);
