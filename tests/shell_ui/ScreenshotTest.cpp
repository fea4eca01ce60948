// Saves pictures of the windows when TALLYMERE_SHOTS names a folder, for a
// person to look at; otherwise it only checks that every page draws.
#include "SheetRows.h"
#include "WizardFixture.h"
#include "fmTestMain.h"
#include "uScanLine.h"

#include <QPixmap>
#include <gtest/gtest.h>

namespace {
void Save(QWidget &w, const std::string &name) {
  QPixmap shot = w.grab();
  ASSERT_FALSE(shot.isNull());
  QByteArray dir = qgetenv("TALLYMERE_SHOTS");
  if (!dir.isEmpty()) shot.save(QString::fromUtf8(dir) + "/" + QString::fromStdString(name) + ".png");
}
} // namespace

TEST(Screens, EveryWindowDraws) {
  TScriptedPrompts prompts;
  TSilentSound sound;
  TfrmMain main(prompts, sound, "");
  main.show();
  Save(main, "start");
  TWizardFixture f;
  f.Show();
  Save(*f.W, "page0");
  f.Type("edtTestName", "Math");
  f.W->Click("btnNext0");
  Save(*f.W, "page1");
  f.W->Click("btnNext1");
  Save(*f.W, "page2");
  TSheetRows key(4);
  key.MarkAll(110, 2);
  f.W->Run([&] { f.L().Session.IngestMasterLine(ConvertRowsToLine(key.Rows, 4)); });
  Save(*f.W, "page2-master");
  f.W->Click("btnNext2");
  TSheetRows sheet(4);
  sheet.Id("1234").MarkAll(100, 2).MarkAll(7, 3);
  f.W->Run([&] { f.L().Session.IngestStudentLine(ConvertRowsToLine(sheet.Rows, 4)); });
  Save(*f.W, "page3");
  f.W->Click("btnNext3");
  Save(*f.W, "page4");
  f.W->Click("btnNext4");
  Save(*f.W, "page5");
}
