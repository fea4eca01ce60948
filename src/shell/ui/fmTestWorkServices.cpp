// The running program's services for the wizard: settings file, printers,
// database, names file, scoring commands and dialogs.
#include "fmTestWork.h"

#include "ProgramFolder.h"
#include "ScanWindow.h"
#include "TDbConnection.h"
#include "TQtReportOutput.h"
#include "TQtScoreFeedback.h"
#include "TRpReportOutput.h"
#include "fmAReport.h"
#include "fmProfile.h"
#include "fmSetupRecog.h"
#include "fmTestSets.h"
#include "uDatabaseStart.h"
#include "uEdition.h"
#include "uIniFile.h"
#include "uSettings.h"
#ifdef TALLYMERE_HAS_STORE_UI
#include "fmEditMasterData.h"
#include "fmGroupSetup.h"
#include "fmPenaltySetup.h"
#endif

#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QPrinterInfo>
#include <memory>

namespace {
// The database account comes from the settings file; its defaults apply
// when the keys are absent. The password is never shown or logged.
TDbLogin ReadDbLogin() {
  // The settings file is opened again on every call, so an edited account takes effect at the next
  // database open.
  TIniFile ini(SettingsPath());
  TDbLogin login;
  // Each key falls back to the value the default TDbLogin already holds, so an absent key keeps
  // that default.
  login.UserName = ini.ReadString(kSettingsSection, "DBUserName", login.UserName);
  login.Password = ini.ReadString(kSettingsSection, "DBPassword", login.Password);
  return login;
}
} // namespace

// The lambdas that capture prompts hold a reference to it, so the IPrompts object must outlive the
// returned services; window may be null, and only the close-on-destroy hookup checks for that.
TWizardServices RealWizardServices(QWidget *window, IPrompts &prompts) {
  TWizardServices s;
  s.ReadSettings = [] { return ReadWizardSettings(SettingsPath()); };
  s.WriteSettings = [](const TWizardSettings &v) { WriteWizardSettings(SettingsPath(), v); };
  s.Printers = [] {
    std::vector<std::string> names;
    for (const QString &n : QPrinterInfo::availablePrinterNames()) names.push_back(n.toStdString());
    return names;
  };
  // Qt::ISODate gives the year-month-day form, with year, month and day joined by hyphens.
  s.Today = [] { return QDate::currentDate().toString(Qt::ISODate).toStdString(); };
  // The connection lives as long as the wizard window.
  auto db = std::shared_ptr<TDbConnection>(new TDbConnection);
  // The connection is closed when the window is destroyed; with no window, nothing here closes it,
  // and it stays alive while any lambda holding the shared pointer does.
  if (window) QObject::connect(window, &QObject::destroyed, [db] { db->Close(); });
  s.Database = db;
  s.ProfilesDialog = [window](TProfilesDialog &d) { return ShowProfilesDialog(d, window); };
  s.TestSetsDialog = [window](TTestSetsDialog &d) { return ShowTestSetsDialog(d, window); };
  // Opens the shared connection: the location comes from the settings file, with the program
  // folder's database file as the fallback, and the login from ReadDbLogin.
  s.OpenDatabase = [db, &prompts] {
    return OpenAndUpgradeDatabase(*db, ReadDatabaseLocation(SettingsPath(), ProgramFolderFile(DatabaseFileName)),
                                  ReadDbLogin(), prompts);
  };
  // Qt keeps override cursors on a stack, so calls must pair: each true pushes a wait cursor and
  // each false pops one.
  s.BusyCursor = [](bool busy) {
    if (busy)
      QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
      QApplication::restoreOverrideCursor();
  };
  s.StoreLastDir = [](const std::string &folder) { WriteLastDir(SettingsPath(), folder); };
  s.SheetPassword = [] { return ReadSheetPassword(SettingsPath()); };
  // One feedback object is shared by the scoring commands set below and by ScanScore.
  auto feedback = std::make_shared<TQtScoreFeedback>(window);
  SetScoringCommands(s, feedback);
  // The scan window is fetched through ProgramScanWindow on every scan rather than held here.
  s.ScanScore = [window, &prompts, feedback](TestSession &session, bool master) {
    ScanScoreCommand(session, master, *ProgramScanWindow(window, prompts), *feedback);
  };
  s.RecognitionSettings = [window](TestSession &session) { EditRecognitionSettings(session, window); };
  s.OutputReport = [window, &prompts](const std::string &title, const TReportMaker &make, const std::string &file) {
    TRpReportOutput output(prompts, window);
    output.DefaultFileName = file;
    return output.Output(title, make);
  };
  s.PrintReport = PrintReportDirect;
  s.ReportProgress = [window]() -> std::unique_ptr<IReportProgress> {
    return std::make_unique<TQtReportProgress>(window);
  };
  // The init-capture copies OutputReport as it stands now, so replacing s.OutputReport later does
  // not change where analysis reports go.
  s.AnalysisReport = [window, &prompts, output = s.OutputReport](TestSession &session, bool mainEdition,
                                                                 const std::string &imageFile) {
    TfrmAReport report(session, prompts, output, mainEdition, imageFile, window);
    // exec runs the report modally, so this service returns only when the report window is closed.
    report.exec();
  };
#ifdef TALLYMERE_HAS_STORE_UI
  s.GroupSetup = [window, &prompts](TestSession &session) {
    ShowGroupSetup(session.kbmGroups, session.kbmQGroups, prompts, IsMainEdition(), window);
  };
  s.PenaltySetup = [window](TestSession &session) {
    ShowPenaltySetup(session.kbmMaster, session.RelevantQuestions, IsMainEdition(), window);
  };
  s.EditMasterData = [window](TestSession &session) {
    // The label set passed is the odd and even labels joined into one string.
    return EditMasterData(session.kbmMaster, session.OddLbls + session.EvenLbls, session.RelevantQuestions, window);
  };
  s.EditMasterAt = [window](TestSession &session, int question) {
    // Same editor as EditMasterData, but opened at the given question.
    return EditMasterData(session.kbmMaster, session.OddLbls + session.EvenLbls, session.RelevantQuestions, window,
                          question);
  };
#endif
  return s;
}
