#pragma once
// The scan/score menu's file and folder commands, and the recognition
// settings command, as the wizard's pages run them. Dialogs go through the
// session's prompts; errors that end a command are raised (EUserError) for the
// program's general error box.
#include "IScoreFeedback.h"

#include <optional>
#include <string>

class TestSession;

inline const std::string kScoreFileFilter =
    "Tagged Image    (TIF)  (*.TIF *.tif);;Tagged Image (TIFF) (*.TIFF *.tiff);;PDF File (*.pdf *.PDF);;"
    "Photo (*.jpg *.jpeg *.png)";
inline const std::string kScoreFolderCaption = "Select Folder to Score All Images From";
inline const std::string kMasterFolderWarning = "Master must be read one sheet at a time and not a whole directory.";

// The folder "Images" beside the program file; the dialogs start there.
std::string ImagesFolder();

// "Score File": the open dialog, then the chosen file scored as the master
// key when `onScanMasterPage`, else as a student sheet. False when cancelled.
bool ScoreFileCommand(TestSession &session, bool onScanMasterPage, IScoreFeedback &feedback);

// "Score Directory": refused with a warning on the Scan Master page; else the
// folder chooser and every sheet image of the chosen folder scored as student
// sheets. False when refused or cancelled.
bool ScoreDirectoryCommand(TestSession &session, bool onScanMasterPage, IScoreFeedback &feedback);
