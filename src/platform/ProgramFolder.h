#pragma once
// The program folder holds every run-time file (settings, database, sounds,
// trace log). It is the running executable's folder unless a test sets it.
#include <string>

std::string ProgramFolder();   // without a trailing slash
std::string ProgramFilePath(); // the running executable
// The name the program was started under: a link keeps its own name here,
// where ProgramFilePath gives the file it points to.
std::string ProgramStartName();
void SetProgramFolder(const std::string &folder);       // tests; "" restores
std::string ProgramFolderFile(const std::string &name); // folder + "/" + name
