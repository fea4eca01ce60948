#pragma once
// The five base tables (Profiles, Master, Points, Groups, GroupQ). An
// installation normally brings them; a database file that holds none of them
// (a new file) gets them with the current layout, so the upgrade then only
// adds the test set tables.
class TDbConnection;

// True when the tables were created. Throws EDbError when the store refuses.
bool CreateBaseTablesWhenNew(TDbConnection &conn);
