/*
 * Sets up and administers the shared PostgreSQL store. InitSharedStore takes the upgrade lock
 * inside one transaction, then creates each missing schema object from uSharedSchema, reruns the
 * grants, and makes the caller an administrator when they are not one. GrantSharedStore creates a
 * login role if none exists and grants the teacher or admin group role. RequireServer guards both,
 * and RequireSharedStoreReady checks for the four core tables before a copy.
 */
#include "uSharedStore.h"

#include "DbSchema.h"
#include "EUserError.h"
#include "TDbConnection.h"
#include "TDbQuery.h"
#include "uSharedSchema.h"

#include <cctype>

namespace {
bool AnyRow(TDbConnection &conn, const std::string &sql) {
  TDbQuery q(conn);
  q.SetSql(sql);
  q.Open();
  return !q.IsEmpty();
}

void RequireServer(TDbConnection &conn) {
  if (!conn.IsServer())
    throw EUserError("This works on a shared store only: give its address with --db postgresql://...");
}

// A user name as the server spells it in a statement; refused when it is no
// plain name, so that nothing but a name ever reaches the statement.
std::string UserName(const std::string &user) {
  // Names longer than 63 characters, and names with a space, quote or any other character outside
  // the list, are refused.
  bool plain = !user.empty() && user.size() <= 63;
  for (char c : user)
    plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-' || c == '@');
  if (!plain) throw EUserError("\"" + user + "\" is not a user name (letters, digits and _ . - @ only).");
  // Double quotes keep the name's case exactly as given.
  return "\"" + user + "\"";
}

// The upgrade lock's number: the same for every program on the store.
constexpr long long kUpgradeLock = 0x54616c6c79;
} // namespace

void LockSharedStoreUpgrade(TDbConnection &conn) {
  TDbQuery q(conn);
  // pg_advisory_xact_lock waits for the lock and holds it until the current transaction ends.
  // Callers must therefore call it inside their transaction.
  q.SetSql("select pg_advisory_xact_lock(:pKey)");
  q.ParamInteger("pKey", kUpgradeLock);
  q.Open();
}

void InitSharedStore(TDbConnection &conn, const std::function<void(const std::string &)> &note) {
  RequireServer(conn);
  InTransaction(conn, [&] {
    LockSharedStoreUpgrade(conn);
    int made = 0;
    for (const TSharedObject &o : SharedStoreObjects()) {
      // An object whose check finds a row is skipped, so a second run makes nothing.
      if (AnyRow(conn, o.Exists)) continue;
      for (const std::string &sql : o.Make) ExecuteStatement(conn, sql);
      note("made " + o.What);
      ++made;
    }
    // Grants run on every call. Only made decides the "nothing was changed" note.
    for (const std::string &sql : SharedStoreGrants()) ExecuteStatement(conn, sql);
    if (!AnyRow(conn, "select 1 where pg_has_role(current_user, 'tallymere_admin', 'member')")) {
      ExecuteStatement(conn, "grant tallymere_admin to current_user");
      note("made this user an administrator");
      ++made;
    }
    if (made == 0) note("the shared store was set up already; nothing was changed");
  });
}

void GrantSharedStore(TDbConnection &conn, const std::string &user, bool admin) {
  RequireServer(conn);
  const std::string name = UserName(user);
  InTransaction(conn, [&] {
    TDbQuery q(conn);
    // The lookup binds the raw name as a parameter. Only the statements below, which cannot take
    // parameters, use the quoted form.
    q.SetSql("select 1 from pg_roles where rolname = :pUser");
    q.ParamText("pUser", user);
    q.Open();
    if (q.IsEmpty()) ExecuteStatement(conn, "create role " + name + " login");
    ExecuteStatement(conn, std::string("grant ") + kTeacherRole + " to " + name);
    if (admin) ExecuteStatement(conn, std::string("grant ") + kAdminRole + " to " + name);
  });
}

void RequireSharedStoreReady(TDbConnection &conn) {
  // The check is on any one of the four tables missing.
  for (const char *table : {"Profiles", "DataSets", "DataDetail", "Corrections"})
    if (!conn.HasTable(table))
      throw EUserError("The shared store has not been set up yet: its administrator runs \"tallymere-cli db init\" "
                       "once before the teachers use it.");
}
