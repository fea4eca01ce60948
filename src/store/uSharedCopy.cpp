// Copying a teacher's local database to the shared store (uSharedStore.h).
#include "EUserError.h"
#include "TDbConnection.h"
#include "TDbCursor.h"
#include "TDbQuery.h"
#include "TDbStatement.h"
#include "TextCase.h"
#include "uSharedStore.h"
#include "uStoreNumbers.h"

#include <map>

namespace {
using TNote = std::function<void(const std::string &)>;

// The value of the source row's column in the type of the column it goes to.
TFieldValue Converted(const TDbCursor &row, const std::string &name, TDbFieldType to) {
  // A null source value stays null, whatever the target type.
  if (row.IsNull(name)) return std::monostate{};
  switch (to) {
  case TDbFieldType::Integer:
    return row.AsInteger(name);
  case TDbFieldType::Double:
  case TDbFieldType::Numeric:
    // Both floating and numeric targets are read as floats.
    return row.AsFloat(name);
  case TDbFieldType::Boolean:
    return row.AsBoolean(name);
  default:
    // Text, dates and every other type are carried as strings.
    return row.AsString(name);
  }
}

// Copies every row of table whose key column holds from, with the key set to
// to and the column named counter (if any) numbered on from next.
void CopyRows(TDbConnection &src, TDbConnection &dst, const std::string &table, const std::string &key, int64_t from,
              int64_t to, const std::string &counter = "", int64_t next = 0, const std::string &order = "") {
  // A local file without the table copies nothing from it.
  if (!src.HasTable(table)) return;
  TDbQuery rows(src);
  // The order fixes the order in which the counter numbers are handed out. The table, key and
  // order come from this file's callers, never from user input.
  rows.SetSql("select * from " + table + " where " + key + " = :pKey" + (order.empty() ? "" : " order by " + order));
  rows.ParamInteger("pKey", from);
  rows.Open();
  if (rows.IsEmpty()) return;
  std::string names, params;
  std::vector<TDbColumn> cols;
  // Only destination columns that the source row also has go into the insert. Destination columns
  // the source lacks are left out of it.
  for (const TDbColumn &c : dst.TableColumns(table)) {
    if (!rows.HasField(c.Name)) continue;
    cols.push_back(c);
    names += (names.empty() ? "" : ", ") + dst.Quoted(c.Name);
    // Parameters are :p1, :p2, ... by position in cols, which matches the binding of "p" + (i + 1)
    // below.
    params += (params.empty() ? ":p" : ", :p") + std::to_string(cols.size());
  }
  TDbStatement ins(dst, "insert into " + dst.Quoted(table) + " (" + names + ") values (" + params + ")");
  for (rows.First(); !rows.Eof(); rows.Next()) {
    for (size_t i = 0; i < cols.size(); ++i) {
      TFieldValue v = Converted(rows, cols[i].Name, cols[i].Type);
      // The owning key always becomes the new number, whatever the source held.
      if (SameText(cols[i].Name, key)) v = to;
      // Post-increment numbers the rows in query order. With next = 500, three rows get 500, 501
      // and 502.
      if (!counter.empty() && SameText(cols[i].Name, counter)) v = next++;
      ins.Bind("p" + std::to_string(i + 1), v);
    }
    ins.Exec();
  }
}

// The number of the user's own row of that name on the store, or 0.
int64_t OwnRow(TDbConnection &dst, const std::string &sql, const std::string &name, const std::string &type = "") {
  TDbQuery q(dst);
  q.SetSql(sql);
  q.ParamText("pName", name);
  if (!type.empty()) q.ParamText("pType", type);
  q.Open();
  // Both callers alias the key as No, so one reader serves profiles and test sets.
  return q.IsEmpty() ? 0 : q.AsInteger("No");
}

void CopyProfiles(TDbConnection &src, TDbConnection &dst, std::map<int64_t, int64_t> &numbers, TStoreCopyResult &r,
                  const TNote &note) {
  TDbQuery list(src);
  list.SetSql("select PFNo, PFName from Profiles order by PFNo");
  list.Open();
  for (list.First(); !list.Eof(); list.Next()) {
    const int64_t old = list.AsInteger("PFNo");
    const std::string name = list.AsString("PFName");
    // current_user limits the match to this user's own rows. Another teacher's profile of the same
    // name does not count.
    const std::string mine = "select pfno as No from profiles where pfname = :pName and owner = current_user";
    if (int64_t there = OwnRow(dst, mine, name)) {
      // Mapping the local number to the existing profile lets copied test sets link to it.
      numbers[old] = there;
      note("skipped the profile \"" + name + "\": you have one of that name on the shared store");
      ++r.Skipped;
      continue;
    }
    // A failure rolls back only this profile. numbers gets its entry only after every table's rows
    // are inserted.
    InTransaction(dst, [&] {
      const int64_t no = NextProfileNo(dst);
      CopyRows(src, dst, "Profiles", "PFNo", old, no);
      for (const auto &[table, key] : {std::pair<const char *, const char *>{"Master", "PMProfile"},
                                       {"Points", "PVProfile"},
                                       {"Groups", "PGProfile"},
                                       {"GroupQ", "PGQProfile"}})
        CopyRows(src, dst, table, key, old, no);
      numbers[old] = no;
    });
    note("copied the profile \"" + name + "\"");
    ++r.Profiles;
  }
}

void CopySets(TDbConnection &src, TDbConnection &dst, const std::map<int64_t, int64_t> &profiles,
              TStoreCopyResult &r, const TNote &note) {
  TDbQuery list(src);
  list.SetSql("select DSID, DSName, DSType, PFNo from DataSets order by DSID");
  list.Open();
  for (list.First(); !list.Eof(); list.Next()) {
    const int64_t old = list.AsInteger("DSID");
    const std::string name = list.AsString("DSName"), type = list.AsString("DSType");
    const std::string mine =
        "select dsid as No from datasets where dsname = :pName and dstype = :pType and owner = current_user";
    // Test sets match on both name and type.
    if (OwnRow(dst, mine, name, type)) {
      note("skipped the test set \"" + name + "\": you have one of that name on the shared store");
      ++r.Skipped;
      continue;
    }
    InTransaction(dst, [&] {
      const int64_t id = NextTestSetId(dst);
      CopyRows(src, dst, "DataSets", "DSID", old, id);
      // A set whose local PFNo was never mapped is linked to 0.
      const auto profile = profiles.find(list.AsInteger("PFNo"));
      TDbQuery link(dst);
      // CopyRows wrote the local PFNo. It is replaced here by the store's number.
      link.SetSql("update datasets set pfno = :pPF where dsid = :pID");
      link.ParamInteger("pPF", profile == profiles.end() ? 0 : profile->second);
      link.ParamInteger("pID", id);
      link.ExecSql();
      // Detail rows are numbered on from one NextDetailRowId call, in DDID order. On a server that
      // call starts a block of numbers.
      CopyRows(src, dst, "DataDetail", "DSID", old, id, "DDID", NextDetailRowId(dst), "DDID");
      // Corrections are numbered from 1 within each set.
      CopyRows(src, dst, "Corrections", "DSID", old, id, "CRID", 1, "CRID");
    });
    note("copied the test set \"" + name + "\"");
    ++r.TestSets;
  }
}
} // namespace

TStoreCopyResult CopyToSharedStore(TDbConnection &from, TDbConnection &to, const TNote &note) {
  if (!to.IsServer()) throw EUserError("The copy goes to a shared store: give its address with --db postgresql://...");
  if (from.IsServer()) throw EUserError("The copy is made from a local database file (--from DataDB.add).");
  // Checked before anything is copied, so an unready store gets no rows.
  RequireSharedStoreReady(to);
  TStoreCopyResult r;
  std::map<int64_t, int64_t> profiles;
  // Profiles go first, so that profiles holds every mapping before CopySets reads it.
  CopyProfiles(from, to, profiles, r, note);
  CopySets(from, to, profiles, r, note);
  return r;
}
