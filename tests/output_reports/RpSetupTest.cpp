// The rules of the output options dialog: destinations with and without a
// printer, the OK button of file output, the extension of a bare file name
// and the copies entry.
#include "uRpSetup.h"

#include <gtest/gtest.h>

// An empty printer name means no printer is installed. The stored Printer default falls back to
// Preview and every printer-only control is off, while all four file formats stay on offer.
TEST(RpSetup, WithoutAPrinterOnlyPreviewAndFilesRemain) {
  TRpRunSettings run;
  run.DefaultDestination = TRpDestination::Printer;
  TRpSetup setup(run);
  setup.Show("", "");
  const TRpSetupView &v = setup.View;
  EXPECT_EQ(v.PrinterLabel, "No printers installed!");
  EXPECT_FALSE(v.PrinterEnabled);
  EXPECT_TRUE(v.PreviewEnabled);
  EXPECT_TRUE(v.FileEnabled);
  EXPECT_EQ(v.Checked, TRpDestination::Preview);
  EXPECT_FALSE(v.CopiesEnabled || v.CollateEnabled || v.DuplexEnabled || v.SetupEnabled);
  EXPECT_EQ(v.Formats, (std::vector<std::string>{"Adobe Acrobat (PDF)", "Web Page (HTML)", "Excel Workbook (XLSX)",
                                                 "Rich Text Format (RTF)"}));
  EXPECT_EQ(v.FormatIndex, 0); // the first format when none was chosen
}

TEST(RpSetup, DestinationsSwitchTheirControls) {
  TRpRunSettings run;
  run.AllowDuplex = false;
  TRpSetup setup(run);
  // The printer name and port are joined into the label. Preview is still checked first, so copies
  // stay off until the printer is chosen.
  setup.Show("PDF", "cups-pdf:/");
  EXPECT_EQ(setup.View.PrinterLabel, "PDF on cups-pdf:/");
  EXPECT_EQ(setup.View.Checked, TRpDestination::Preview);
  EXPECT_FALSE(setup.View.CopiesEnabled); // only for the printer
  setup.DestinationChosen(TRpDestination::Printer);
  EXPECT_TRUE(setup.View.CopiesEnabled && setup.View.CollateEnabled);
  EXPECT_FALSE(setup.View.DuplexEnabled); // forbidden by the report
  EXPECT_FALSE(setup.View.FileNameEnabled);
  setup.DestinationChosen(TRpDestination::File);
  EXPECT_TRUE(setup.View.FileNameEnabled && setup.View.FormatEnabled);
  EXPECT_FALSE(setup.View.OkEnabled); // no name yet
  // A name of only blanks counts as no name.
  setup.FileNameChanged("   ");
  EXPECT_FALSE(setup.View.OkEnabled);
  setup.FileNameChanged("report");
  EXPECT_TRUE(setup.View.OkEnabled);
}

TEST(RpSetup, OkWritesTheRunSettings) {
  struct {
    std::string Name;
    int Format;
    std::string Written;
  } cases[] = {{" report ", 0, "report.pdf"},
               {"report.x", 0, "report.x"},
               {"out/report", 1, "out/report.html"},
               {"my.folder/report", 3, "my.folder/report.rtf"},
               {"class", 2, "class.xlsx"}};
  // In each case the name is trimmed, and the chosen format's extension is added only when the
  // file part has none. A dot in a folder name does not count.
  for (const auto &c : cases) {
    TRpRunSettings run;
    TRpSetup setup(run);
    setup.Show("PDF", "");
    setup.DestinationChosen(TRpDestination::File);
    setup.FileNameChanged(c.Name);
    setup.FormatChosen(c.Format);
    setup.Ok();
    EXPECT_EQ(run.Destination, TRpDestination::File);
    EXPECT_EQ(run.OutputFileName, c.Written) << c.Name;
    EXPECT_EQ(run.FormatIndex, c.Format);
  }
  // For printer output, OK clears the file name from earlier settings, and copies change only when
  // the entry parses as a number.
  TRpRunSettings run;
  run.Copies = 3;
  run.OutputFileName = "old.pdf";
  TRpSetup setup(run);
  setup.Show("PDF", "");
  setup.DestinationChosen(TRpDestination::Printer);
  setup.CopiesEdited("two");
  setup.View.CollateChecked = true;
  setup.Ok();
  EXPECT_EQ(run.Copies, 3); // not a number: the copies stay
  EXPECT_TRUE(run.Collate);
  EXPECT_EQ(run.OutputFileName, "");
  // Ok can be pressed again on the same setup; this time the number replaces the copies.
  setup.CopiesEdited("2");
  setup.Ok();
  EXPECT_EQ(run.Copies, 2);
}
