// When the camera takes its photo, over a sequence of frames built in code:
// nothing on the desk, a sheet too far away, a sheet moving and then held
// still, a hand, a shadow and the sheet leaving, and a second sheet.
#include "CameraScenes.h"
#include "uCameraCapture.h"

#include <gtest/gtest.h>

namespace {
using S = TCaptureState;

struct TStep {
  const char *What;
  TScene Scene;
  S Expected;
};

const TBox kSheetA{40, 20, 60, 80}, kSheetB{80, 30, 60, 80};

TBox Moved(TBox box, int dx) {
  box.X += dx;
  return box;
}

std::vector<TStep> Sequence() {
  std::vector<TStep> steps;
  auto add = [&](int times, const char *what, TScene scene, S expected) {
    for (int i = 0; i < times; ++i) steps.push_back({what, scene, expected});
  };
  add(2, "empty desk", {}, S::Waiting);
  add(5, "a sheet too far away, held still", {{70, 50, 30, 40}}, S::TooFar);
  for (int dx : {-20, -15, -10, -5}) add(1, "sheet coming in", {Moved(kSheetA, dx)}, S::SheetSeen);
  add(1, "sheet stops", {kSheetA}, S::SheetSeen);
  add(3, "sheet held still", {kSheetA}, S::HoldStill);
  add(1, "held still long enough", {kSheetA}, S::Take);
  add(1, "sheet still there", {kSheetA}, S::Taken);
  add(1, "a hand passes", {kSheetA, {0, 60, 30, 40}}, S::Taken);
  add(1, "a shadow hides the sheet for a moment", {kSheetA, {}, true}, S::Taken);
  add(1, "sheet seen again", {kSheetA}, S::Taken);
  add(3, "sheet gone, not yet for long", {}, S::Taken);
  add(1, "sheet gone", {}, S::Waiting);
  add(1, "second sheet laid", {kSheetB}, S::SheetSeen);
  add(1, "a hand comes in", {kSheetB, {0, 0, 40, 40}}, S::SheetSeen);
  add(1, "the hand moves", {kSheetB, {20, 0, 40, 40}}, S::SheetSeen);
  add(1, "the hand leaves", {kSheetB}, S::SheetSeen);
  add(3, "second sheet held still", {kSheetB}, S::HoldStill);
  add(1, "second sheet taken", {kSheetB}, S::Take);
  add(2, "second sheet still there", {kSheetB}, S::Taken);
  return steps;
}
} // namespace

TEST(CameraCapture, TakesOnePhotoPerSheetHeldStill) {
  TCameraCapture capture(BrightBox);
  const std::vector<TStep> steps = Sequence();
  std::vector<size_t> taken;
  for (size_t i = 0; i < steps.size(); ++i) {
    const TCaptureDecision d = capture.Feed(Picture(steps[i].Scene, uint32_t(i)), i * 0.125);
    EXPECT_EQ(int(d.State), int(steps[i].Expected)) << "frame " << i << ": " << steps[i].What;
    if (d.State == S::Take) taken.push_back(i);
  }
  EXPECT_EQ(taken.size(), 2u);
}

TEST(CameraCapture, EachStateTellsTheTeacherWhatToDo) {
  TCameraCapture capture(BrightBox);
  struct {
    TScene Scene;
    double Seconds;
    std::string Text;
  } cases[] = {{{}, 0.0, "Lay an answer sheet under the camera."},
               {{{70, 50, 30, 40}}, 0.1, "The sheet fills too little of the picture: hold the camera closer."},
               {{kSheetA}, 0.2, "Sheet found: hold it still."},
               {{kSheetA}, 0.3, "Hold still: taking the photo."},
               {{kSheetA}, 0.8, "Photo taken."},
               {{kSheetA}, 0.9, "Photo taken: take the sheet away and lay the next one."}};
  uint32_t seed = 0;
  for (const auto &c : cases) EXPECT_EQ(capture.Feed(Picture(c.Scene, ++seed), c.Seconds).Text, c.Text);
}

// A sheet drifting a pixel a frame (within the tolerance from frame to
// frame) never stands still against where it stopped; a steady sheet whose
// picture changes size (another camera) starts again.
TEST(CameraCapture, SlowDriftAndAChangedPictureKeepThePhotoBack) {
  TCameraCapture capture(BrightBox);
  const TBox big{10, 10, 120, 100}; // 1 % of its diagonal is 1.5 pixels
  for (int i = 0; i < 12; ++i) EXPECT_NE(capture.Feed(Picture({Moved(big, i)}, i), i * 0.125).State, S::Take) << i;
  TCameraCapture other(BrightBox);
  for (int i = 0; i < 4; ++i) other.Feed(Picture({kSheetA}, i), i * 0.125);
  EXPECT_EQ(other.Feed(Picture({kSheetA}, 9, 200, 120), 0.5).State, S::SheetSeen);
}

TEST(CameraCapture, CornerMovementIsAShareOfTheSheetsDiagonal) {
  TSheetSighting a, b;
  a.Corners = b.Corners = {0, 0, 30, 0, 30, 40, 0, 40}; // a diagonal of 50
  EXPECT_DOUBLE_EQ(CornerMovement(a, b), 0.0);
  b.Corners[4] += 3, b.Corners[5] += 4;
  EXPECT_DOUBLE_EQ(CornerMovement(a, b), 0.1);
}
