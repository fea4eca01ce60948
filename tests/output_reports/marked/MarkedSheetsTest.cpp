// The marked sheets of a held-out class: one page per student in ID order,
// each holding the ID and score/possible, and — rendered at 150 dpi — as many
// green rings as right answers, red as wrong single answers, blue as
// questions not right, orange around the visible bubbles of a doubled answer;
// rings sit on the printed bubbles also on off-centre and turned scans.
#include "EUserError.h"
#include "MarkedClass.h"
#include "PdfTestPages.h"
#include "uMarkedRings.h"
#include "uMarkedScan.h"
#include "uMarkedSheets.h"
#include "uSheetGeometry.h"

#include <QImage>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {
class MarkedSheets : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Folder = new TTempFolder;
    WriteMarkedClass(*Folder);
  }
  static void TearDownTestSuite() {
    delete Folder;
    Folder = nullptr;
  }
  static TTempFolder *Folder;
};
TTempFolder *MarkedSheets::Folder = nullptr;

// Rings of one colour on a rendered page: 8-connected blobs of pixels near
// the colour, with their sizes in pixels.
struct TBlob {
  int Pixels = 0, X1 = 1 << 30, Y1 = 1 << 30, X2 = -1, Y2 = -1;
};

std::vector<TBlob> Blobs(const QImage &image, TRgb color) {
  const int w = image.width(), h = image.height();
  auto near = [&](int x, int y) {
    const QRgb p = image.pixel(x, y);
    return std::abs(qRed(p) - int(color >> 16)) < 50 && std::abs(qGreen(p) - int(color >> 8 & 0xFF)) < 50 &&
           std::abs(qBlue(p) - int(color & 0xFF)) < 50;
  };
  std::vector<char> seen(static_cast<size_t>(w) * h, 0);
  std::vector<TBlob> blobs;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (seen[size_t(y) * w + x] || !near(x, y)) continue;
      TBlob b;
      std::vector<std::pair<int, int>> stack{{x, y}};
      seen[size_t(y) * w + x] = 1;
      while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        ++b.Pixels, b.X1 = std::min(b.X1, px), b.X2 = std::max(b.X2, px), b.Y1 = std::min(b.Y1, py),
                    b.Y2 = std::max(b.Y2, py);
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = px + dx, ny = py + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[size_t(ny) * w + nx] || !near(nx, ny)) continue;
            seen[size_t(ny) * w + nx] = 1;
            stack.push_back({nx, ny});
          }
      }
      if (b.Pixels >= 25) blobs.push_back(b); // fringes of a ring drawn over another are no ring
    }
  return blobs;
}

QImage RenderPage(const std::string &pdf, int page, const std::string &stem) {
  const std::string cmd = "pdftoppm -r 150 -png -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" +
                          pdf + "' '" + stem + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  for (const std::string &suffix : {"-" + std::to_string(page), "-0" + std::to_string(page)})
    if (fs::exists(stem + suffix + ".png")) return QImage(QString::fromStdString(stem + suffix + ".png"));
  return {};
}

const TMarkedStudentCase &CaseOf(const std::string &id) {
  for (const auto &c : kMarkedClass)
    if (c.Id == id) return c;
  throw std::runtime_error("no student " + id);
}

TEST_F(MarkedSheets, OnePagePerStudentInIdOrderWithItsRings) {
  TMarkedSession session(*Folder);
  const std::string pdf = *Folder / "marked.pdf";
  ASSERT_EQ(WriteMarkedSheets(session.S, {}, pdf, ""), 5);
  ASSERT_EQ(PdfPageCount(pdf), 5);
  const std::array<std::string, 5> order{"0150", "0420", "0777", "2200", "3001"};
  const std::array<int, 5> doubled{1, 0, 0, 2, 0}; // orange rings left in view (a key ring covers one)
  for (int p = 0; p < 5; ++p) {
    const TMarkedStudentCase &c = CaseOf(order[p]);
    SCOPED_TRACE(c.Id);
    const std::string text = PdfPageText(pdf, p);
    EXPECT_NE(text.find("ID " + c.Id), std::string::npos) << text;
    EXPECT_NE(text.find(std::to_string(c.Right) + "/10"), std::string::npos) << text;
    EXPECT_NE(text.find("Unit 3"), std::string::npos);
    const QImage page = RenderPage(pdf, p + 1, *Folder / "page");
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(Blobs(page, kRightRing).size(), size_t(c.Right));
    EXPECT_EQ(Blobs(page, kWrongRing).size(), size_t(c.Wrong));
    EXPECT_EQ(Blobs(page, kKeyRing).size(), size_t(c.NotRight));
    EXPECT_EQ(Blobs(page, kDoubledRing).size(), size_t(doubled[p]));
    // Each ring hugs its bubble: a printed box is 0.194 × 0.083 inch, shown
    // at about 0.94 of its size, and a ring reaches at most 0.02 inch beyond.
    for (TRgb color : {kRightRing, kWrongRing, kKeyRing})
      for (const TBlob &b : Blobs(page, color)) {
        EXPECT_LE(b.X2 - b.X1 + 1, std::lround((0.194 * 0.94 + 0.04) * 150) + 1);
        EXPECT_LE(b.Y2 - b.Y1 + 1, std::lround((0.083 * 0.94 + 0.04) * 150) + 1);
        EXPECT_GE(b.X2 - b.X1 + 1, std::lround(0.194 * 0.9 * 150));
      }
  }
}

// A point of the printed sheet where the tilted scan shows it: turned
// clockwise about the page's centre.
void Turn(double &x, double &y) {
  const double cx = 4.25, cy = 5.5, a = kTilt * M_PI / 180;
  const double dx = x - cx, dy = y - cy;
  x = cx + dx * std::cos(a) - dy * std::sin(a);
  y = cy + dx * std::sin(a) + dy * std::cos(a);
}

// Ring boxes land on the printed boxes of the sheet as it lies in the scan:
// where the layout prints them, moved with an off-centre sheet, turned with
// a slightly turned one, and on the page turned upright for a turned scan.
TEST_F(MarkedSheets, RingsSitOnThePrintedBubbles) {
  using namespace SheetGeometry;
  for (const auto &c : kMarkedClass) {
    SCOPED_TRACE(c.Id);
    const TMarkedScan scan = ReadMarkedScan(*Folder / ("students/s" + c.Id + ".tif"), {});
    const double shiftX = c.Scan == TMarkedStudentCase::Shifted ? 37 / 200.0 : 0;
    const double shiftY = c.Scan == TMarkedStudentCase::Shifted ? 23 / 200.0 : 0;
    EXPECT_EQ(scan.Page.Width(), 1700);
    for (int place : {1, 10, 51, 52, 110})
      for (int bubble : {0, 5}) {
        const TBubbleSpot spot = BubbleSpot(4, place, bubble);
        TBubbleBox box;
        ASSERT_TRUE(BubbleBoxAt(scan.Rows[spot.Row - 1], scan.Resolution, spot.Position, box));
        const double column = place <= 51 ? LeftColumnX : RightColumnX;
        double printedX = column + FirstAnswerBubbleX + BubblePitch * bubble + BoxOffsetX + shiftX;
        double printedY = RowTop(spot.Row - 1) + shiftY;
        if (c.Scan == TMarkedStudentCase::Tilted) Turn(printedX, printedY);
        EXPECT_NEAR(box.X1, printedX, 0.015) << place << " " << bubble;
        EXPECT_NEAR(box.Y1, printedY, 0.015) << place << " " << bubble;
        EXPECT_NEAR(box.X2 - box.X1, BoxWidth, 1e-9);
      }
  }
}

// Which bubbles get which rings, on a sheet read straight.
TEST_F(MarkedSheets, RingColoursFollowTheAnswers) {
  const TMarkedScan scan = ReadMarkedScan(*Folder / "students/s0150.tif", {});
  TMarkedSheet sheet;
  sheet.Questions = {{"A", "A", "ABCDEF"}, {"C", "B", "ABCDEF"}, {"-", "C", "ABCDEF"}, {"?", "A", "ABCDEF"},
                     {"", "D", "ABCDEF"},  {"Z", "E", "ABCDEF"}, {"-", "-", "ABCDEF"}};
  // Question 4 of the sheet is read from row 12, where nothing is marked:
  // a doubled answer without dark bubbles gets its key ring only.
  const auto rings = MarkedRings(sheet, scan.Rows, scan.Resolution);
  std::vector<std::pair<int, TRgb>> got;
  for (const auto &r : rings) {
    const int bubble = static_cast<int>(std::lround((r.Box.X1 - 1.17375) / 0.5));
    const int row = static_cast<int>(std::lround((r.Box.Y1 - 0.7) * 6)) + 1;
    got.push_back({(row - 8) * 10 + bubble, r.Color});
  }
  const std::vector<std::pair<int, TRgb>> expected = {{10, kRightRing}, {22, kWrongRing}, {21, kKeyRing},
                                                      {32, kKeyRing},   {40, kKeyRing},   {53, kKeyRing},
                                                      {64, kKeyRing}};
  EXPECT_EQ(got, expected);
}

TEST_F(MarkedSheets, SplitWritesOneFilePerStudentAndAMissingScanIsSaid) {
  TMarkedSession session(*Folder);
  const std::string split = *Folder / "split";
  // One student's scan is gone by the time the report is made.
  const std::string gone = session.S.SheetSources.at(2200).front().File;
  const std::string kept = *Folder / "kept.tif";
  fs::rename(gone, kept);
  ASSERT_EQ(WriteMarkedSheets(session.S, {true, 2}, "", split), 5);
  fs::rename(kept, gone);
  std::vector<std::string> files;
  for (const auto &e : fs::directory_iterator(split)) files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"0150.pdf", "0420.pdf", "0777.pdf", "2200.pdf", "3001.pdf"}));
  for (const auto &f : files) EXPECT_EQ(PdfPageCount(split + "/" + f), 1) << f;
  const std::string missing = PdfPageText(split + "/2200.pdf", 0);
  EXPECT_NE(missing.find("Scan not found: " + gone), std::string::npos) << missing;
  EXPECT_NE(missing.find("5/10"), std::string::npos) << missing;
}

TEST(MarkedSheetNames, IdAndNameMadeSafeForAFileName) {
  EXPECT_EQ(MarkedSheetFileName({1, "0042", ""}), "0042.pdf");
  EXPECT_EQ(MarkedSheetFileName({1, "0042", "Ann Archer"}), "0042 - Ann Archer.pdf");
  EXPECT_EQ(MarkedSheetFileName({1, "0042", "A/B: \"C\"?"}), "0042 - A_B_ _C__.pdf");
  EXPECT_EQ(MarkedSheetFileName({1, "0042", "Zo\xc3\xab"}), "0042 - Zo\xc3\xab.pdf");
}
} // namespace

namespace {
int Cli(const std::string &arguments) {
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + std::string(TALLYMERE_BIN_DIR) +
                          "/tallymere-cli report marked " + arguments + " >/dev/null 2>&1";
  const int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST_F(MarkedSheets, CommandLineWritesTheClassAndAFilePerStudent) {
  std::ofstream(*Folder / "names.txt", std::ios::binary) << "0150\tAnn Archer\r\n3001\tBo Brown\r\n";
  const std::string pdf = *Folder / "cli.pdf", split = *Folder / "cli-split";
  const std::string score = "--form 33004 --questions 10 --master " + (*Folder / "master.tif") + " --names " +
                            (*Folder / "names.txt") + " --test-name 'Unit 3' --date 2026-12-16 " +
                            (*Folder / "students");
  ASSERT_EQ(Cli("--out " + pdf + " --split " + split + " " + score), 0);
  EXPECT_EQ(PdfPageCount(pdf), 5);
  EXPECT_NE(PdfPageText(pdf, 0).find("Ann Archer"), std::string::npos);
  std::vector<std::string> files;
  for (const auto &e : fs::directory_iterator(split)) files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"0150 - Ann Archer.pdf", "0420.pdf", "0777.pdf", "2200.pdf",
                                             "3001 - Bo Brown.pdf"}));
  EXPECT_EQ(Cli(score), 64) << "neither --out nor --split";
  EXPECT_EQ(Cli("--out " + (*Folder / "m.html") + " " + score), 64);
}
} // namespace

namespace {
// Through the output options dialog the pages are drawn for the printer's
// paper: on A4 the scan is fitted inside it, below the header; a class
// without students is refused before anything is drawn.
TEST_F(MarkedSheets, PrintedPagesFitTheChosenPaper) {
  TMarkedSession session(*Folder);
  const TReportDoc doc = MarkedSheetsMaker(session.S, {})(8.27, 11.69);
  ASSERT_EQ(doc.Pages().size(), 5u);
  for (const TReportPage &page : doc.Pages()) {
    const auto *picture = std::get_if<TPictureItem>(&page.Items().at(1));
    ASSERT_NE(picture, nullptr);
    EXPECT_GE(picture->X1, 0.25);
    EXPECT_LE(picture->X2, 8.27 - 0.25 + 1e-9);
    EXPECT_GE(picture->Y1, 0.5);
    EXPECT_LE(picture->Y2, 11.69 - 0.25 + 1e-9);
    EXPECT_NEAR((picture->X2 - picture->X1) / (picture->Y2 - picture->Y1), 8.5 / 11, 1e-9);
  }
  TScriptedPrompts prompts;
  TSilentSound sound;
  TestSession empty(prompts, sound);
  EXPECT_THROW(MarkedSheetsMaker(empty, {})(8.5, 11), EUserError);
}
} // namespace
