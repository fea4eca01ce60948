#pragma once
// The output options of one report run and the rules of the dialog that
// edits them: where the report goes (preview, printer or a file in one of
// the report file formats), copies, collation and duplex. The dialog window
// shows TRpSetupView and calls the handlers; nothing here needs a window.
#include "IPrompts.h"

#include <optional>
#include <string>
#include <vector>

enum class TRpDestination { Preview, Printer, File };

struct TRpRunSettings {
  TRpDestination Destination = TRpDestination::Preview;
  TRpDestination DefaultDestination = TRpDestination::Preview;
  bool AllowPreview = true, AllowPrinter = true, AllowFile = true;
  std::string OutputFileName;
  int FormatIndex = -1; // into ReportFileFormats()
  int Copies = 1;
  bool Collate = false, Duplex = false;
  bool AllowCopies = true, AllowCollate = true, AllowDuplex = true, AllowSetup = true;
  bool Cancelled = false;
};

// What the dialog's controls show.
struct TRpSetupView {
  std::string PrinterLabel = "(none)";
  bool PrinterEnabled = true, PreviewEnabled = true, FileEnabled = true;
  TRpDestination Checked = TRpDestination::Preview;
  bool FileNameEnabled = false, FormatEnabled = false, OkEnabled = true, SetupEnabled = true;
  bool CopiesEnabled = true, CollateEnabled = true, DuplexEnabled = true;
  std::string FileName, CopiesText = "1";
  int FormatIndex = 0;
  bool CollateChecked = false, DuplexChecked = false;
  std::vector<std::string> Formats;
  std::string SaveFilter;
};

inline const std::string kOutputOptionsCaption = "Output Options";
inline const std::string kNoPrinters = "No printers installed!";

// "%s on %s" with the port when it is known, the name alone otherwise.
std::string PrinterLabelText(const std::string &printer, const std::string &port);

// The name the file is written under: an extension of the format is added
// when the file's name has none.
std::string ReportFileNameFor(const std::string &name, int formatIndex);

class TRpSetup {
public:
  explicit TRpSetup(TRpRunSettings &settings) : FSettings(settings) {}

  // The dialog is shown; printer is empty when none is installed.
  void Show(const std::string &printer, const std::string &port);
  void DestinationChosen(TRpDestination d);
  void FileNameChanged(const std::string &text);
  void FormatChosen(int index) { View.FormatIndex = index; }
  void CopiesEdited(const std::string &text) { View.CopiesText = text; }
  // Printer setup chose a printer: the label follows.
  void PrinterChanged(const std::string &printer, const std::string &port);
  void Ok();
  void Cancel() { FSettings.Cancelled = true; }

  TRpSetupView View;

private:
  void Follow(TRpDestination d);
  TRpRunSettings &FSettings;
  bool FHasPrinter = false;
};

inline const std::string kReportOverwriteQuestion = "File already exists.  Are you sure that you want to overwrite it?";

// Browse: the save dialog for the report file; a file that exists is taken
// only when the user confirms replacing it. Nothing when cancelled or not
// confirmed.
std::optional<std::string> BrowseReportFile(IPrompts &prompts, const TRpSetupView &view);

// A text the copies box accepts: digits only (backspace is the box's own).
bool CopiesKeyAccepted(char c);
