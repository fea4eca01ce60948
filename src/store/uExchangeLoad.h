#pragma once
// Reading a profile file (.pff) or a test set file (.tsf) into the database:
// hex lines decoded, the text tokenised, the sections walked.
#include "uFileWalk.h"

#include <string>

class TDbConnection;
class IPrompts;

// Loads the file; a file without any section gets a message saying nothing
// was loaded. Throws EUserError when the file cannot be read.
TWalkResult LoadProfileFile(const std::string &path, TDbConnection &conn, IPrompts &prompts);
TWalkResult LoadTestSetFile(const std::string &path, TDbConnection &conn, IPrompts &prompts);

// The same for content already in memory (the file's bytes, still in hex).
TWalkResult LoadExchangeContent(const std::string &content, const std::string &fileName, const TExchangeFormat &format,
                                TDbConnection &conn, IPrompts &prompts);
