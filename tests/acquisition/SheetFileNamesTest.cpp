// Sheet image names, derived names, and a folder's sheets in scoring order.
#include "EUserError.h"
#include "SheetFiles.h"
#include "uFolderLabel.h"
#include "uScoreRun.h"
#include "uSheetFileNames.h"

#include <gtest/gtest.h>

// Each case gives a path with its expected base, upper-case extension and sheet verdict. Only a
// dot after the last separator starts an extension: "/s.d/noext" has none because its dot is in
// the folder name. "/s/x.tif.bak" is ".BAK" and so no sheet. "/s/.tif" still counts as a sheet,
// with base "/s/".
TEST(SheetFileNames, ExtensionsCompareWithoutCase) {
  struct TCase {
    std::string Path, Base, Ext;
    bool Sheet;
  } cases[] = {
      {"/s/class.tif", "/s/class", ".TIF", true},  {"/s/quiz.Pdf", "/s/quiz", ".PDF", true},
      {"/s/long.TIFF", "/s/long", ".TIFF", true},  {"/s/c.txt", "/s/c", ".TXT", false},
      {"/s.d/noext", "/s.d/noext", "", false},     {"/s/a.b.tif", "/s/a.b", ".TIF", true},
      {"/s/x.tif.bak", "/s/x.tif", ".BAK", false}, {"/s/.tif", "/s/", ".TIF", true},
  };
  for (const TCase &c : cases) {
    EXPECT_EQ(BaseName(c.Path), c.Base) << c.Path;
    EXPECT_EQ(UpperExtension(c.Path), c.Ext) << c.Path;
    EXPECT_EQ(IsSheetImageName(c.Path), c.Sheet) << c.Path;
  }
  // The page number is padded to three digits but never cut: 1 gives "001", while 1000 keeps all
  // four digits. The extension is ".TIF" in both cases.
  EXPECT_EQ(PageFilePath("/s/class", 1), "/s/class001.TIF");
  EXPECT_EQ(PageFilePath("/s/class", 1000), "/s/class1000.TIF");
  // A separator is added only when it is missing, so "/s/" does not become "/s//".
  EXPECT_EQ(WithTrailingSeparator("/s"), "/s/");
  EXPECT_EQ(WithTrailingSeparator("/s/"), "/s/");
}

TEST(SheetFileNames, AnExistingNameInAnotherCaseIsThatFile) {
  TTempFolder dir;
  WriteText(dir / "quiz.tif", "x");
  // ExistingFileLike gives the file on disk whose name matches apart from case, or "" when there
  // is none. ResolveLike instead falls back to the path as asked, so a file not yet made keeps the
  // caller's spelling.
  EXPECT_EQ(ExistingFileLike(dir / "quiz.TIF"), dir / "quiz.tif");
  EXPECT_EQ(ResolveLike(dir / "QUIZ.TIF"), dir / "quiz.tif");
  EXPECT_EQ(ExistingFileLike(dir / "other.TIF"), "");
  EXPECT_EQ(ResolveLike(dir / "other.TIF"), dir / "other.TIF");
  WriteText(dir / "quiz.TIF", "y"); // the exact name wins over a variant
  EXPECT_EQ(ExistingFileLike(dir / "quiz.TIF"), dir / "quiz.TIF");
}

TEST(SheetFolder, SheetsSortWithoutCaseAndOthersAreLeftOut) {
  TTempFolder dir;
  // Only four of the six files are sheets: "c.txt" and "e.TIFF.txt" both end in ".TXT".
  for (const char *name : {"b.TIF", "A.pdf", "c.txt", "D.tiff", "a1.Tif", "e.TIFF.txt"}) WriteText(dir / name, "x");
  std::filesystem::create_directory(dir / "sub.tif"); // a folder is no sheet
  WriteText(dir / "sub.tif/inner.tif", "x");
  // Names come back relative to the folder and ordered without case. "A.pdf", "a1.Tif", "b.TIF",
  // "D.tiff" would put "D.tiff" second under a case-sensitive sort. The sheet inside "sub.tif" is
  // not collected.
  EXPECT_EQ(CollectSheetFiles(dir.Path()), (std::vector<std::string>{"A.pdf", "a1.Tif", "b.TIF", "D.tiff"}));
  // A missing folder is a user error, not an empty list.
  EXPECT_THROW(CollectSheetFiles(dir / "missing"), EUserError);
}

TEST(FolderLabel, FollowsWhatTheViewReports) {
  EXPECT_EQ(FolderLabelForSelected("/img/2024", true), "/img/2024");
  // Passing false means the selected item is a file, so the label is its folder with a trailing
  // separator. A changed item gives the folder above it: "/img/2024/" climbs to "/img/", and "/a"
  // stops at "/".
  EXPECT_EQ(FolderLabelForSelected("/img/2024/a.tif", false), "/img/2024/");
  EXPECT_EQ(FolderLabelForChanged("/img/2024/a.tif"), "/img/2024/");
  EXPECT_EQ(FolderLabelForChanged("/img/2024/"), "/img/");
  EXPECT_EQ(FolderLabelForChanged("/a"), "/");
}
