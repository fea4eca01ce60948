/*
 * Runs the export command from the chosen format to the written file. RunExportCommand checks the
 * format index and proposes a name; for the spreadsheet entry it does so only after a template has
 * been picked and a spreadsheet writer is present. AskDestination then shows the save dialog, adds
 * the txt extension and asks before overwriting. The writer runs inside RunWriterBusy, whose
 * scoped cursor object turns the busy cursor off even when the writer throws. Only after the
 * writer returns does RememberFolder update choices.LastDir and the stored setting.
 */
#include "uExportCommand.h"

#include "IPrompts.h"
#include "TestSession.h"
#include "TraceLog.h"
#include "uExportFormats.h"
#include "uExportNames.h"
#include "uTextExports.h"

#include <filesystem>
#include <optional>

namespace {
bool FileExists(const std::string &path) {
  std::error_code ec;
  // The error_code overload reports an unreadable path as not existing instead of throwing, so the
  // overwrite question is then skipped.
  return std::filesystem::exists(path, ec);
}

// The save dialog; the chosen file after the overwrite question, or nothing
// when the user cancelled either.
std::optional<std::string> AskDestination(const TExportHost &host, const std::string &title,
                                          const std::string &proposed, const std::string &lastDir) {
  auto chosen = host.Prompts.SaveFile(title, kSaveFilter, TrimBlanks(lastDir), proposed);
  if (!chosen) return std::nullopt;
  // A name typed with an extension, e.g. "marks.csv", is kept; only "marks" becomes "marks.txt",
  // and the overwrite check runs on that final name.
  std::string path = WithDefaultExtension(*chosen, "txt");
  if (FileExists(path) && !Confirm(host.Prompts, kOverwriteQuestion)) return std::nullopt;
  return path;
}

void RunWriterBusy(const TExportHost &host, const std::function<void()> &writer) {
  struct TCursor {
    const TExportHost &H;
    explicit TCursor(const TExportHost &h) : H(h) {
      if (H.BusyCursor) H.BusyCursor(true);
    }
    ~TCursor() {
      if (H.BusyCursor) H.BusyCursor(false);
    }
  } cursor(host);
  writer();
}

void RememberFolder(TExportChoices &choices, const TExportHost &host, const std::string &file) {
  choices.LastDir = FolderWithSeparator(file);
  if (host.StoreLastDir) host.StoreLastDir(choices.LastDir);
}
} // namespace

TExportResult RunExportCommand(TestSession &s, TExportChoices &choices, const TExportHost &host) {
  TraceWrite(kExportTrace);
  const int index = choices.FormatIndex;
  const auto &formats = ExportFormats();
  // Without a format nothing could be written: say so rather than show a
  // save dialog whose answer would be ignored.
  if (index < 0 || index >= static_cast<int>(formats.size())) {
    ShowWarning(host.Prompts, kSelectFormatPrompt);
    return {TExportOutcome::NoFormatChosen, ""};
  }
  std::string proposed, templatePath;
  if (index == exCtapivExcel) {
    auto chosen = host.Prompts.OpenFile(kTemplateTitle, kTemplateFilter, "");
    if (!chosen) return {TExportOutcome::Cancelled, ""};
    // This check comes after the template dialog, so cancelling that dialog reports Cancelled even
    // when no writer is set.
    if (!host.SpreadsheetWriter) return {TExportOutcome::SpreadsheetUnavailable, ""};
    templatePath = *chosen;
    proposed = ProposedTemplateExportName(templatePath, s.TestName, s.TestID, host.Brand);
  } else {
    proposed = ProposedExportName(index, s.TestName, s.TestID, host.Brand);
  }
  auto path =
      AskDestination(host, index == exCtapivExcel ? kSaveSpreadsheetTitle : kSaveTitle, proposed, choices.LastDir);
  if (!path) return {TExportOutcome::Cancelled, ""};
  RunWriterBusy(host, [&] {
    if (index == exCtapivExcel)
      host.SpreadsheetWriter(*path, templatePath);
    else
      WriteTextExport(s, index, *path, choices.Options);
  });
  RememberFolder(choices, host, *path);
  return {TExportOutcome::Written, *path};
}
