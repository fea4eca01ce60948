#pragma once
// Reading a profile file (.pff) or a test set file (.tsf) into the database:
// hex lines decoded, the text tokenised, the sections walked, all piece by
// piece as the file is read, inside one transaction. The file is loaded
// whole or not at all: when the user stops at a failed section's question,
// nothing is kept (and a message says so).
#include "uFileWalk.h"

#include <string>

class TDbConnection;
class IPrompts;

// Loads the file; a file without any section gets a message saying nothing
// was loaded. Throws EUserError when the file cannot be read or the database
// cannot take it (nothing is then loaded).
TWalkResult LoadProfileFile(const std::string &path, TDbConnection &conn, IPrompts &prompts);
TWalkResult LoadTestSetFile(const std::string &path, TDbConnection &conn, IPrompts &prompts);

// The same for content already in memory (the file's bytes, still in hex).
TWalkResult LoadExchangeContent(const std::string &content, const std::string &fileName, const TExchangeFormat &format,
                                TDbConnection &conn, IPrompts &prompts);
