#include "uScoreCommands.h"

#include "ProgramFolder.h"
#include "TestSession.h"
#include "uScoreRun.h"
#include "uSheetFileNames.h"

std::string ImagesFolder() { return ProgramFolderFile("Images"); }

bool ScoreFileCommand(TestSession &session, bool onScanMasterPage, IScoreFeedback &feedback) {
  const bool master = onScanMasterPage;
  std::optional<std::string> file = session.Prompts().OpenFile("Score File", kScoreFileFilter, ImagesFolder());
  if (!file) return false;
  // Converting a PDF or splitting a long file takes a while before the first sheet.
  TBusyScope busy(feedback);
  TScoreRun(session, master, feedback).ScoreFile(*file);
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
      session.Prompts().ChooseFolder(kScoreFolderCaption, WithTrailingSeparator(ImagesFolder()));
  if (!folder) return false;
  TScoreRun run(session, false, feedback);
  run.SetJobs(DefaultScoringJobs());
  run.ScoreFolder(WithTrailingSeparator(*folder));
  return true;
}
