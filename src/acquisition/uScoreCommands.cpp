#include "uScoreCommands.h"

#include "ProgramFolder.h"
#include "TestSession.h"
#include "uScoreRun.h"
#include "uSheetFileNames.h"

#include <filesystem>

std::string ImagesFolder() { return ProgramFolderFile("Images"); }

namespace {
// The dialogs start in the images folder; a first run makes it, so they never
// open somewhere unrelated. A folder that cannot be made is left to the dialog.
std::string DialogStartFolder() {
  const std::string folder = ImagesFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder;
}
} // namespace

bool ScoreFileCommand(TestSession &session, bool onScanMasterPage, IScoreFeedback &feedback) {
  const bool master = onScanMasterPage;
  std::optional<std::string> file = session.Prompts().OpenFile("Score File", kScoreFileFilter, DialogStartFolder());
  if (!file) return false;
  // Converting a PDF or splitting a long file takes a while before the first sheet.
  TBusyScope busy(feedback);
  TScoreRun run(session, master, feedback);
  run.SetJobs(DefaultScoringJobs()); // the pages of a long file on every core
  run.ScoreFile(*file);
  feedback.ProcessMessages();
  return true;
}

bool ScoreDirectoryCommand(TestSession &session, bool onScanMasterPage, IScoreFeedback &feedback) {
  if (onScanMasterPage) {
    ShowWarning(session.Prompts(), kMasterFolderWarning);
    return false;
  }
  TBusyScope busy(feedback);
  std::optional<std::string> folder =
      session.Prompts().ChooseFolder(kScoreFolderCaption, WithTrailingSeparator(DialogStartFolder()));
  if (!folder) return false;
  TScoreRun run(session, false, feedback);
  run.SetJobs(DefaultScoringJobs());
  run.ScoreFolder(WithTrailingSeparator(*folder));
  return true;
}
