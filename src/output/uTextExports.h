#pragma once
// The text export writers. Each writes the session's student records to the
// file at path, one line per student in ascending ID order, CR LF, no header,
// single-byte text as held; no students give an empty file. A file that
// cannot be created or written raises EUserError.
#include "uExportRecords.h"

#include <string>

class TestSession;

// By the list index of the Output page (0..9 and the gradebook files 11..13;
// the Generic writer serves both Generic and GradeSpeed).
void WriteTextExport(TestSession &s, int index, const std::string &path, const TExportOptions &o);

void WriteGenericExport(TestSession &s, const std::string &path, const TExportOptions &o);
void WriteGradeQuickExport(TestSession &s, const std::string &path, const TExportOptions &o);
void WriteDetailedExport(TestSession &s, const std::string &path, const TExportOptions &o);
void WriteUtSisExport(TestSession &s, const std::string &path, const TExportOptions &o);
// One file per group: group 1 to path, any other to GroupExportPath.
void WriteSummaryExport(TestSession &s, const std::string &path, const TExportOptions &o);
void WriteSummaryGroupsExport(TestSession &s, const std::string &path, const TExportOptions &o);
void WritePointExport(TestSession &s, const std::string &path, const TExportOptions &o);
// Always quoted, whatever the options say.
void WriteIndividualTestExport(TestSession &s, const std::string &path, const TExportOptions &o);
// Never quoted.
void WriteCtapivTextExport(TestSession &s, const std::string &path, const TExportOptions &o);
