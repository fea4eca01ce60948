#pragma once
// Test support: a held-out class of ten questions (key A B C D E F A B C D)
// drawn as sheet images — right, wrong, blank and doubled answers, one sheet
// off-centre and one scanned turned — and scored in process the way the
// wizard scores a folder.
#include "SheetRows.h"
#include "TScriptedPrompts.h"
#include "TestSession.h"
#include "uDeskew.h"
#include "uPageTurns.h"
#include "uScoreRun.h"

#include "SheetFiles.h"

#include <string>
#include <vector>

struct TMarkedStudentCase {
  std::string Id;
  std::vector<std::vector<int>> Bubbles; // per question, the bubbles filled (1..6)
  int Right, Wrong, NotRight;            // wrong: single wrong answers
  enum { Straight, Shifted, Turned, Tilted } Scan = Straight;
};

inline const std::vector<int> kMarkedKey{1, 2, 3, 4, 5, 6, 1, 2, 3, 4};

// Listed out of ID order, as a pile of sheets comes.
inline const std::vector<TMarkedStudentCase> kMarkedClass = {
    {"3001", {{1}, {2}, {3}, {4}, {5}, {6}, {1}, {2}, {3}, {4}}, 10, 0, 0},
    {"0150", {{1}, {3}, {3}, {}, {5}, {6}, {1, 3}, {2}, {6}, {4}}, 6, 2, 4},
    {"2200", {{2}, {2}, {3}, {4}, {}, {}, {2, 5}, {2}, {3}, {1}}, 5, 2, 5, TMarkedStudentCase::Shifted},
    {"0420", {{1}, {2}, {4}, {4}, {5}, {1}, {1}, {}, {3}, {4}}, 7, 2, 3, TMarkedStudentCase::Turned},
    {"0777", {{1}, {2}, {3}, {1}, {5}, {6}, {1}, {2}, {3}, {4}}, 9, 1, 1, TMarkedStudentCase::Tilted},
};

// A sheet fed slightly turned, degrees clockwise about the page's centre.
constexpr double kTilt = 0.6;

// The page moved right and down, as a sheet fed off-centre.
inline TBitPage Shifted(const TBitPage &page, int dx, int dy) {
  TBitPage moved(page.Width(), page.Height(), page.XResolution(), page.YResolution());
  for (int y = 0; y + dy < page.Height(); ++y)
    for (int x = 0; x + dx < page.Width(); ++x)
      if (page.IsBlack(x, y)) moved.SetBlack(x + dx, y + dy, true);
  return moved;
}

inline TBitPage MarkedSheet(const std::string &id, const std::vector<std::vector<int>> &bubbles) {
  TSheetRows rows(4);
  rows.Id(id);
  for (size_t q = 0; q < bubbles.size(); ++q)
    for (int b : bubbles[q]) rows.Mark(static_cast<int>(q) + 1, b);
  return DrawSheet(rows);
}

inline TBitPage ScanOf(const TMarkedStudentCase &c) {
  const TBitPage page = MarkedSheet(c.Id, c.Bubbles);
  if (c.Scan == TMarkedStudentCase::Shifted) return Shifted(page, 37, 23);
  if (c.Scan == TMarkedStudentCase::Turned) return TurnQuarterClockwise(page);
  if (c.Scan == TMarkedStudentCase::Tilted) return RotatePage(page, kTilt);
  return page;
}

// The master and the class as one-page TIFF files in `folder`/students.
inline void WriteMarkedClass(const TTempFolder &folder) {
  std::vector<std::vector<int>> key;
  for (int b : kMarkedKey) key.push_back({b});
  SaveTiffG4(folder / "master.tif", MarkedSheet("0000", key));
  std::filesystem::create_directories(folder / "students");
  for (const auto &c : kMarkedClass) SaveTiffG4(folder / ("students/s" + c.Id + ".tif"), ScanOf(c));
}

struct TMarkedSession {
  TScriptedPrompts Prompts;
  TSilentSound Sound;
  TestSession S{Prompts, Sound};

  explicit TMarkedSession(const TTempFolder &folder) {
    S.SetFormNumber("33004");
    S.BuildSessionTables(10);
    S.InitPointValues();
    S.TestName = "Unit 3";
    S.Date = "2026-12-16";
    ScoreFile(S, folder / "master.tif", true);
    ScoreFolder(S, folder / "students");
  }
};
