#pragma once
// TTestWork: the test wizard's logic — six pages in a fixed order, what each
// Next, Back, Exit and Done checks, asks and rebuilds, and the state the
// window shows. The window (TfrmTestWork) copies its controls into the
// public fields before a handler and shows the fields afterwards.
#include "DbTypes.h"
#include "IPrompts.h"
#include "IReportOutput.h"
#include "ReportProgress.h"
#include "ISound.h"
#include "TestSession.h"
#include "uStudentNames.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum TWizardPage { wpConfiguration = 0, wpPointValues, wpScanMaster, wpScanTests, wpOutput, wpFinished };

// Values kept in the settings file between runs.
struct TWizardSettings {
  std::string OddLbls = "ABCDEF", EvenLbls = "ABCDEF", LastForm;
  bool SoundOn = true;
  std::string LastDir;
  bool PrintScan = false;
  std::string PrintScanTo;
  bool SumOverall = true, StdOverall = true, StdCorrect = true;
  double AMThreshold = 22.0, RMThreshold = 70.0, PageWidth = 8.5;
  std::string ImageFile, NameFile;
  bool UseNames = false;
  TDoubtRules Review; // read only: how close a reading must be to be kept as a doubt
};

class TDbConnection;
class TDbLiveQuery;
class TProfilesDialog;
class TTestSetsDialog;

// What the wizard needs from the rest of the program; a test may replace any.
struct TWizardServices {
  std::function<TWizardSettings()> ReadSettings;
  std::function<void(const TWizardSettings &)> WriteSettings;
  std::function<std::vector<std::string>()> Printers;
  std::function<bool()> OpenDatabase;                          // true when the local database is open
  std::function<void(bool busy)> BusyCursor;                   // the hourglass during an export
  std::function<void(const std::string &folder)> StoreLastDir; // written at once after an export
  std::function<std::string()> SheetPassword;                  // the spreadsheet template's; the default when unset
  // The pop-up menu commands; `master` is true on the Scan Master page.
  std::function<void(TestSession &, bool master)> ScoreFile;
  std::function<void(TestSession &, bool master)> ScoreDirectory;
  std::function<void(TestSession &, bool master)> ScanScore;
  std::function<void(TestSession &)> RecognitionSettings;
  // The group and penalty dialogs, and the master editor (true on OK, which
  // has posted the master record).
  std::function<void(TestSession &)> GroupSetup;
  std::function<void(TestSession &)> PenaltySetup;
  std::function<bool(TestSession &)> EditMasterData;
  std::function<bool(TestSession &, int question)> EditMasterAt; // the same, opened at that question
  std::function<std::string()> Today; // the date shown on the Configuration page
  // Report runs: the output options dialog, then preview, printer or file;
  // false when cancelled. fileName is the file the dialog proposes.
  std::function<bool(const std::string &title, const TReportMaker &make, const std::string &fileName)> OutputReport;
  // Straight to the named printer (the default one when it is gone), no dialog.
  std::function<void(const std::string &title, const TReportMaker &make, const std::string &printer)> PrintReport;
  // The analysis report window, shown modally.
  std::function<void(TestSession &, bool mainEdition, const std::string &imageFile)> AnalysisReport;
  // The "Report Status" window of a long run that writes files itself.
  std::function<std::unique_ptr<IReportProgress>()> ReportProgress;
  std::shared_ptr<TDbConnection> Database;               // the local database, opened by OpenDatabase
  std::function<bool(TProfilesDialog &)> ProfilesDialog; // shown modally; true when closed with OK
  std::function<bool(TTestSetsDialog &)> TestSetsDialog; // likewise
  std::function<TDbDate()> TodayDate;                    // the date a saved test set carries
};

// The printer job title of the score reports.
inline const std::string kReportJobTitle = "ReportPrinter Report";

class IScoreFeedback;
// The menu's file and folder scoring commands, showing their work through
// the given cursor and message pump.
void SetScoringCommands(TWizardServices &services, std::shared_ptr<IScoreFeedback> feedback);

inline const std::vector<std::string> kFormNumbers = {"33004", "32405", "31806", "31207", "30608", "30009"};

// Under a print-on-scan failure: how to go on without printing.
inline const std::string kPrintOnScanHint =
    "To go on scoring without printing, untick \"Print Student Reports when Scanned\" on the Configuration page.";

class TTestWork {
public:
  // firstArgument: the program's first command-line argument ("" when none).
  TTestWork(IPrompts &prompts, ISound &sound, TWizardServices services, const std::string &firstArgument,
            bool mainEdition);

  TestSession Session;
  TStudentNames Names{Session}; // the names file and the switch both pages mirror

  // --- shown state ---
  int Page = wpConfiguration;
  bool Closed = false;          // closed normally (Done, Back on page 0, close box)
  bool ExitApplication = false; // Exit confirmed: the whole program ends
  bool LoadProfileVisible = false;
  bool MasterNextEnabled = false;
  bool MasterGridVisible = false;
  bool StudentGridsVisible = false; // student grid, "Errors", error grid, score label
  std::string MasterHeading = "Please scan the master test form now.";
  std::string StudentLabel = " ";
  bool NamesTableOpen = false;
  int PointEditsBuilt = 0; // grows each time the Point Values edits are rebuilt
  std::string SummaryReportFileName;
  int FocusRequest = 0; // grows when the focus should go to the test name
  std::vector<std::string> PrinterNames;

  // --- controls the window copies in ---
  std::string TestNameText, TestIDText, FormNumberText, RelevantQuestionsText, DateText;
  int DecimalsIndex = 0; // "1".."4"
  bool UseSoundsChecked = true;
  std::array<std::string, 12> LabelEditTexts; // odd A-F then even A-F
  std::string NameFileText;                   // shown by both names edits
  bool UseNamesChecked = false;
  bool QuotesChecked = false;
  bool PrintOnScanChecked = false;
  std::string PrintToText;
  std::string DefaultPointValueText = "1";
  bool UseLeadingZeros = true;
  bool SumOverall = true, StdOverall = true, StdCorrect = true;
  std::string ImageFileText, LastDirText;
  int ExportIndex = 0;

  // --- handlers ---
  void Show(); // the wizard is shown: settings read, controls filled
  void FormNumberChanged(const std::string &text);
  void DecimalsChanged(int index);
  void DefaultLabels();
  void ConfigurationNext();
  void ConfigurationBack();
  void SetAllPoints();
  void PointValuesNext();
  void PointValuesBack();
  void ClearValues();
  void ScanMasterNext();
  void ScanMasterBack();
  void DeleteRecord();
  void ScanTestsNext();
  void ScanTestsBack();
  void ScanTestsShown();
  void OutputShown();
  void OutputNext();
  void OutputBack();
  void FinishedBack();
  void Done();
  void Exit();
  void CloseNormally(); // also the window's close box
  void ScanTestsHeadingDoubleClicked();
  void MenuScoreFile();
  void MenuScoreDirectory();
  void MenuScanScore();
  void MenuRecognitionSettings();
  void SetQuestionGroups();
  void SetPenaltyValues();
  // On Scan Master the window starts editing its own master grid; elsewhere
  // the master editor opens.
  void MenuEditMasterAnswers();
  void RefreshStudentLabel();
  void UseNamesChanged(bool checked);
  void BrowseNames();
  void ExportToFile();
  void LoadProfile();                                     // "Load Profile"
  void SaveProfileAs();                                   // "Save Profile As..."
  TDbLiveQuery *ProfileList() { return FProfiles.get(); } // the profile in effect is its current row
  void TestSets();                                        // "Test Sets" on the Scan Tests page
  void SummaryReport();
  void StudentReports();
  void AnalysisReport();
  // "&Marked Sheets": the class's marked sheets through the output options
  // dialog, or one PDF file per student in a chosen folder.
  void MarkedSheets();
  void MarkedSheetsPerStudent();
  // The key's questions the strongest students disagree with, found when the
  // Output page is shown, and the button that opens the key at the first.
  std::vector<int> KeyCheckQuestions;
  void RefreshKeyCheck();
  void CheckTheKey();
  void BrowseImage();
  void ClearImage();
  // A scanned sheet completed its record while print-on-scan is on.
  void PrintStudentNow();

  // Text shown when the trace text is asked for (trace mode only).
  const std::string &TraceText() const { return Session.TraceText; }
  bool MainEdition() const { return FMainEdition; }

private:
  void Trace(const std::string &line);
  void ApplySettings(const TWizardSettings &s);
  TWizardSettings CollectSettings() const;
  bool MasterExists() const;
  void OpenProfiles();
  void ApplyProfile();
  int ProfileQuestions();                  // PFRelQuest of the profile in effect, -1 when none
  bool ProfileApplies();                   // a profile is loaded and fits the n questions
  void DropVanishedProfile(int questions); // deleted elsewhere: told, and the defaults kept
  void ProfilePoints();
  void ProfileAnswerKey();

  IPrompts &FPrompts;
  TWizardServices FServices;
  bool FMainEdition;
  std::shared_ptr<TDbLiveQuery> FProfiles; // qryProfiles, open while the database is
};
