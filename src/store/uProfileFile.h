#pragma once
// Writing a profile file (.pff): the tagged text of one profile, every line
// stored in hexadecimal. Reading one is LoadProfileFile (uExchangeLoad.h).
#include <string>
#include <vector>

class TDbConnection;
class TDbCursor;

// The tagged text of the profile in row (a row of the Profiles table): its
// columns in table order without PFNo, then its Groups, GroupQ, Master and
// Points rows in store order.
std::vector<std::string> ProfileFileLines(TDbConnection &conn, const TDbCursor &row);

// Writes those lines as a .pff file. Throws EUserError.
void WriteProfileFile(TDbConnection &conn, const TDbCursor &row, const std::string &path);

// The dialogs' file type.
inline const std::string kProfileFileFilter = "Profile File (*.pff)";
inline const std::string kProfileFileExt = "pff";
