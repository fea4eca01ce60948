#pragma once
// The export command of the Output page ("Export to File"): proposes a file
// name, asks where to save through the prompts, asks before overwriting,
// runs the writer of the chosen format under the busy cursor and remembers
// the folder as the last save folder.
#include "uExportRecords.h"

#include <functional>
#include <string>

class IPrompts;
class TestSession;

// The Output page's choices.
struct TExportChoices {
  int FormatIndex = 0;    // selection of the format list; outside 0..10 means nothing valid is chosen
  TExportOptions Options; // the quotes and leading zeros boxes
  std::string LastDir;    // "Last Save Directory:"; replaced after every export
};

// What the command needs from the program around it.
struct TExportHost {
  IPrompts &Prompts;
  std::string Brand;                                        // the edition's brand name
  std::function<void(bool busy)> BusyCursor;                // busy before the writer, normal after (also on failure)
  std::function<void(const std::string &dir)> StoreLastDir; // the settings' last save folder, written at once
  // The spreadsheet export fills its template; until it is set, that entry
  // stops after the template has been chosen.
  std::function<void(const std::string &destination, const std::string &templatePath)> SpreadsheetWriter;
};

enum class TExportOutcome { Written, Cancelled, NoFormatChosen, SpreadsheetUnavailable };

struct TExportResult {
  TExportOutcome Outcome = TExportOutcome::Cancelled;
  std::string File; // the chosen file when written
};

// Runs the command. Writer failures propagate as EUserError after the cursor
// is restored; the last save folder then stays as it was.
TExportResult RunExportCommand(TestSession &s, TExportChoices &choices, const TExportHost &host);

// The dialogs and the question of the command.
inline const std::string kExportTrace = "Output Export to File Clicked";
inline const std::string kTemplateTitle = "Select \"Template\" File";
inline const std::string kTemplateFilter = "Excel Files (*.xls)";
inline const std::string kSaveTitle = "Save As";
inline const std::string kSaveSpreadsheetTitle = "Save File with Data To...";
inline const std::string kSaveFilter = "Text Files (*.txt);;All Files (*.*)";
inline const std::string kOverwriteQuestion = "File already exists.  Are you sure that you want to overwrite it?";
