// The Output page's marked sheets: the class through the output options
// dialog, or one PDF file per student to hand back.
#include "TraceLog.h"
#include "uMarkedSheets.h"
#include "uTestWork.h"

namespace {
const std::string kMarkedSheetsFolderTitle = "Folder for the Marked Sheets";

// Picks the singular only for a count of one: 1 gives "1 student", while 0 and 2 give "0 students"
// and "2 students".
std::string StudentsText(int count) { return std::to_string(count) + (count == 1 ? " student" : " students"); }
} // namespace

void TTestWork::MarkedSheets() {
  Trace("Output Marked Sheets Clicked");
  if (FServices.OutputReport)
    FServices.OutputReport(kMarkedSheetsTitle, MarkedSheetsMaker(Session, {UseLeadingZeros, 0}), "");
}

void TTestWork::MarkedSheetsPerStudent() {
  Trace("Output Marked Sheets per Student Clicked");
  const std::optional<std::string> folder = FPrompts.ChooseFolder(kMarkedSheetsFolderTitle, LastDirText);
  // A cancelled chooser or an empty choice writes nothing and shows no message.
  if (!folder || folder->empty()) return;
  // Without a progress service the run cannot be cancelled, and the callback only counts.
  std::unique_ptr<IReportProgress> progress = FServices.ReportProgress ? FServices.ReportProgress() : nullptr;
  int begun = 0;
  try {
    WriteMarkedSheets(Session, {UseLeadingZeros, 0}, "", *folder, [&](const TMarkedStudent &who) {
      // A false Status throws out of WriteMarkedSheets. The student being reported then is not
      // counted, so begun counts only the students whose callback returned.
      if (progress && !progress->Status("Writing the marked sheet of " + who.IdText)) throw EReportCancelled();
      ++begun;
    });
  } catch (const EReportCancelled &) {
    // Closes the progress display before the message box is shown.
    progress.reset();
    FPrompts.Message("Cancelled. The marked sheets of " + StudentsText(begun) + " are in " + *folder + ".",
                     TMsgKind::Information, TMsgButtons::Ok);
    return;
  }
  progress.reset();
  FPrompts.Message("The marked sheets of " + StudentsText(begun) + " are in " + *folder + ".", TMsgKind::Information,
                   TMsgButtons::Ok);
}
