#pragma once
// LibreOffice's lock files: ".~lock.NAME#" beside a document it has open,
// one line "author,user,host,date,profile URL;". An office that is killed
// leaves its lock behind.
#include <string>

struct TOfficeLock {
  std::string Author, User, Host, Since, Profile;
};

// The lock file that guards the document at path.
std::string OfficeLockPath(const std::string &path);

// Reads a lock file's fields; false when there is no lock file.
bool ReadOfficeLock(const std::string &lockPath, TOfficeLock &lock);

// A lock the program's own fill left when its office was ended: made on one
// of the program's profiles, and no office runs on that profile any more.
bool IsStaleOwnLock(const TOfficeLock &lock);

// Makes the hidden folder ".NAME.fill-XXXXXX" beside the destination in
// which its copy is filled; throws EUserError when it cannot.
std::string MakeFillFolder(const std::string &destination);

// Removes the stale own locks in the folder, the half-filled temporary
// workbooks they guard, and fill folders that killed fills left.
void RemoveStaleOwnLocks(const std::string &folder);

// Throws EUserError saying who has the workbook open when another office
// holds a lock on it; a stale own lock is removed instead.
void RefuseWorkbookOpenElsewhere(const std::string &path);
