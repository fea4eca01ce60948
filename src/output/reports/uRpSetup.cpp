/*
 * Holds the output choices of one report run and the dialog rules that keep them consistent. Show
 * fills TRpSetupView from the settings and the printer. The handlers update the view and call
 * Follow, which recomputes which controls are enabled for the checked destination. Ok writes the
 * view back into the settings, and Cancel only marks them cancelled. BrowseReportFile and
 * ReportFileNameFor share one rule for the final file name, so the overwrite check looks at the
 * name Ok will store.
 */
#include "uRpSetup.h"

#include "ReportFiles.h"
#include "TextCase.h"

#include <charconv>
#include <filesystem>

std::string PrinterLabelText(const std::string &printer, const std::string &port) {
  // With no printer the label is kNoPrinters, whatever the port.
  if (printer.empty()) return kNoPrinters;
  return port.empty() ? printer : printer + " on " + port;
}

std::string ReportFileNameFor(const std::string &name, int formatIndex) {
  const auto &formats = ReportFileFormats();
  // An index outside the format list leaves the name unchanged.
  if (formatIndex < 0 || formatIndex >= static_cast<int>(formats.size())) return name;
  // Only the file's own name counts: a dot in a folder name is no extension.
  if (std::filesystem::path(name).filename().string().find('.') != std::string::npos) return name;
  return name + formats[formatIndex].Extension();
}

std::optional<std::string> BrowseReportFile(IPrompts &prompts, const TRpSetupView &view) {
  auto name = prompts.SaveFile("Save Report As", view.SaveFilter, "", view.FileName);
  if (!name) return std::nullopt;
  // The name the report will be written under, with the format's extension
  // when the chosen name has none.
  const int format = ReportFormatOfFile(*name) >= 0 ? ReportFormatOfFile(*name) : view.FormatIndex;
  std::error_code ec;
  // The error code makes a path that cannot be checked count as absent, so no confirmation is
  // asked.
  if (std::filesystem::exists(ReportFileNameFor(*name, format), ec) && !Confirm(prompts, kReportOverwriteQuestion))
    return std::nullopt;
  return name;
}

bool CopiesKeyAccepted(char c) { return c >= '0' && c <= '9'; }

void TRpSetup::Show(const std::string &printer, const std::string &port) {
  View = TRpSetupView{};
  for (const auto &f : ReportFileFormats()) View.Formats.push_back(f.DisplayName);
  View.SaveFilter = ReportFileFilter();
  FHasPrinter = !printer.empty();
  View.PrinterLabel = PrinterLabelText(printer, port);
  // The clamp is written back to the settings, so a later Ok stores 0 and not -1.
  if (FSettings.FormatIndex < 0) FSettings.FormatIndex = 0;
  View.FormatIndex = FSettings.FormatIndex;
  View.FileName = FSettings.OutputFileName;
  if (!FHasPrinter) {
    // Files need no printer: only the printer itself is out of reach.
    View.PrinterEnabled = false;
    View.PreviewEnabled = FSettings.AllowPreview;
    View.FileEnabled = FSettings.AllowFile;
    // File is checked only when preview is not allowed and file is; DefaultDestination is ignored
    // without a printer.
    View.Checked = FSettings.AllowPreview || !FSettings.AllowFile ? TRpDestination::Preview : TRpDestination::File;
    View.CollateEnabled = View.CopiesEnabled = View.DuplexEnabled = View.SetupEnabled = false;
    View.CopiesText = std::to_string(FSettings.Copies);
  } else {
    View.PrinterEnabled = FSettings.AllowPrinter;
    View.PreviewEnabled = FSettings.AllowPreview;
    View.FileEnabled = FSettings.AllowFile;
    View.Checked = FSettings.DefaultDestination;
    View.CollateEnabled = FSettings.AllowCollate;
    View.CollateChecked = FSettings.Collate;
    View.CopiesEnabled = FSettings.AllowCopies;
    View.CopiesText = std::to_string(FSettings.Copies);
    View.DuplexEnabled = FSettings.AllowDuplex;
    View.DuplexChecked = FSettings.Duplex;
    View.SetupEnabled = FSettings.AllowSetup;
  }
  // Follow applies the file-name and per-destination rules on top of the flags set above.
  Follow(View.Checked);
}

void TRpSetup::Follow(TRpDestination d) {
  const bool file = d == TRpDestination::File;
  View.FileNameEnabled = View.FormatEnabled = file;
  View.SetupEnabled = FHasPrinter && FSettings.AllowSetup;
  // OK is blocked only for the file destination with a name that is blank after trimming.
  View.OkEnabled = !file || !Trim(View.FileName).empty();
  // Without a printer, copies, collate and duplex stay off as Show left them.
  if (!file && FHasPrinter) {
    const bool printer = d == TRpDestination::Printer;
    View.CopiesEnabled = printer && FSettings.AllowCopies;
    View.CollateEnabled = printer && FSettings.AllowCollate;
    View.DuplexEnabled = printer && FSettings.AllowDuplex;
  }
}

void TRpSetup::DestinationChosen(TRpDestination d) {
  View.Checked = d;
  Follow(d);
}

void TRpSetup::FileNameChanged(const std::string &text) {
  View.FileName = text;
  Follow(View.Checked);
}

void TRpSetup::PrinterChanged(const std::string &printer, const std::string &port) {
  View.PrinterLabel = PrinterLabelText(printer, port);
}

void TRpSetup::Ok() {
  FSettings.Destination = View.Checked;
  if (View.Checked == TRpDestination::File) {
    FSettings.FormatIndex = View.FormatIndex;
    // The stored name is the trimmed text plus the format's extension when it has none.
    FSettings.OutputFileName = ReportFileNameFor(Trim(View.FileName), View.FormatIndex);
  } else {
    FSettings.OutputFileName.clear();
  }
  if (FSettings.AllowCopies) {
    int copies = 0;
    const std::string &t = View.CopiesText;
    // The whole text must parse: "12a", an empty box and out-of-range values all fail the test
    // below.
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), copies);
    // An entry that is not a number leaves the copies as they were.
    if (ec == std::errc() && p == t.data() + t.size() && !t.empty()) FSettings.Copies = copies;
  }
  if (FSettings.AllowCollate) FSettings.Collate = View.CollateChecked;
  if (FSettings.AllowDuplex) FSettings.Duplex = View.DuplexChecked;
  // Ok clears a cancel from an earlier showing, so settings that are reused report success.
  FSettings.Cancelled = false;
}
