#pragma once
// Writing a test set file (.tsf): the tagged text of one set, every line
// stored in hexadecimal. Reading one is LoadTestSetFile (uExchangeLoad.h).
#include <functional>
#include <string>
#include <vector>

class TDbConnection;
class TDbCursor;

// The tagged text of the set in row (a row of DataSets): its columns in
// table order without DSID, then its detail rows in DDID order. perRow runs
// after every detail row (a progress bar).
std::vector<std::string> TestSetFileLines(TDbConnection &conn, const TDbCursor &row,
                                          const std::function<void(int row, int rows)> &perRow = {});

// Writes those lines as a .tsf file. Throws EUserError.
void WriteTestSetFile(TDbConnection &conn, const TDbCursor &row, const std::string &path,
                      const std::function<void(int row, int rows)> &perRow = {});

inline const std::string kTestSetFileFilter = "Test Set File (*.tsf)";
inline const std::string kTestSetFileExt = "tsf";
