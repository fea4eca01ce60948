/*
 * Decides, frame by frame, when the desk camera takes its photo. Feed runs the sheet finder and
 * builds a coarse thumb of each frame, then hands both to Watch until a photo is taken and to
 * WaitForLeaving after it; FTaken switches between the two. Watch keeps the sighting, thumb and
 * start time of the sheet's last still spell, WaitForLeaving keeps when the sheet went missing,
 * and Reset clears all of it.
 */
#include "uCameraCapture.h"

#include <algorithm>
#include <cmath>

namespace {
// At most 32 × 24 = 768 block means per frame.
constexpr int kThumbColumns = 32, kThumbRows = 24;

const std::string &StateText(TCaptureState state) {
  switch (state) {
  case TCaptureState::Waiting:
    return kCameraWaitingText;
  case TCaptureState::TooFar:
    return kCameraTooFarText;
  case TCaptureState::SheetSeen:
    return kCameraSheetSeenText;
  case TCaptureState::HoldStill:
    return kCameraHoldStillText;
  case TCaptureState::Take:
    return kCameraTakeText;
  case TCaptureState::Taken:
    break;
  }
  return kCameraTakenText;
}
} // namespace

double CornerMovement(const TSheetSighting &from, const TSheetSighting &to) {
  const auto &a = from.Corners, &b = to.Corners;
  // Corners holds four x, y pairs; corners 0 and 2 give the diagonal. Example: a 1000-pixel
  // diagonal and a corner moved 8 pixels gives 0.008, inside the default 0.01. A zero diagonal
  // returns the distance in pixels.
  const double diagonal = std::hypot(a[4] - a[0], a[5] - a[1]);
  double most = 0;
  for (int i = 0; i < 8; i += 2) most = std::max(most, std::hypot(b[i] - a[i], b[i + 1] - a[i + 1]));
  return diagonal > 0 ? most / diagonal : most;
}

std::vector<double> FrameThumb(const TGrayImage &frame) {
  if (frame.Empty()) return {};
  // Pixels map to cells by integer scaling: with 640 columns of picture, x * 32 / 640 puts 20
  // pixels in each cell. The grid never has more cells than pixels, so every count is at least one
  // when dividing.
  const int columns = std::min(kThumbColumns, frame.Width), rows = std::min(kThumbRows, frame.Height);
  std::vector<double> sums(static_cast<size_t>(columns) * rows, 0.0);
  std::vector<double> counts(sums.size(), 0.0);
  for (int y = 0; y < frame.Height; ++y) {
    const uint8_t *row = frame.Row(y);
    const size_t base = static_cast<size_t>(y * rows / frame.Height) * columns;
    for (int x = 0; x < frame.Width; ++x) {
      const size_t cell = base + static_cast<size_t>(x * columns / frame.Width);
      sums[cell] += row[x];
      counts[cell] += 1;
    }
  }
  for (size_t i = 0; i < sums.size(); ++i) sums[i] /= counts[i];
  return sums;
}

double ThumbDifference(const std::vector<double> &a, const std::vector<double> &b) {
  // 255 is the largest grey difference, so an empty or mismatched thumb never counts as still.
  if (a.empty() || a.size() != b.size()) return 255.0;
  double total = 0;
  for (size_t i = 0; i < a.size(); ++i) total += std::fabs(a[i] - b[i]);
  return total / static_cast<double>(a.size());
}

TCameraCapture::TCameraCapture(TSheetFinder finder, TCaptureTuning tuning)
    : FFinder(std::move(finder)), FTuning(tuning) {}

void TCameraCapture::Reset() {
  FAnchor.reset();
  FAnchorThumb.clear();
  FSteadySince.reset();
  FGoneSince.reset();
  FTaken = false;
}

TCaptureDecision TCameraCapture::Feed(const TGrayImage &frame, double seconds) {
  TCaptureDecision decision;
  decision.Sighting = FFinder(frame);
  std::vector<double> thumb = FrameThumb(frame);
  // The thumb is made for every frame, though only Watch uses it.
  decision.State = FTaken ? WaitForLeaving(decision.Sighting, seconds) : Watch(decision.Sighting, thumb, seconds);
  decision.Text = StateText(decision.State);
  return decision;
}

// The sheet must stay where it was when it first stood still, and so must
// the whole picture: a hand still moving over it keeps the photo back.
TCaptureState TCameraCapture::Watch(const TSheetSighting &sighting, std::vector<double> &thumb, double seconds) {
  // Only a positive Dpi below MinDpi counts as too far. A lost or distant sheet resets the anchor,
  // so holding still starts over.
  if (!sighting.Found || (sighting.Dpi > 0 && sighting.Dpi < FTuning.MinDpi)) {
    Reset();
    return sighting.Found ? TCaptureState::TooFar : TCaptureState::Waiting;
  }
  // Frames are compared with the anchor, not with the frame before, so a slow drift adds up until
  // it breaks the still spell.
  const bool still = FAnchor && CornerMovement(*FAnchor, sighting) <= FTuning.CornerTolerance &&
                     ThumbDifference(FAnchorThumb, thumb) <= FTuning.FrameTolerance;
  if (!still) {
    FAnchor = sighting;
    FAnchorThumb = std::move(thumb);
    FSteadySince = seconds;
    return TCaptureState::SheetSeen;
  }
  // Example: still since 2.0 s with HoldSeconds 0.5: a frame at 2.3 s gives HoldStill, one at 2.5
  // s gives Take.
  if (seconds - *FSteadySince < FTuning.HoldSeconds) return TCaptureState::HoldStill;
  FTaken = true;
  FGoneSince.reset();
  return TCaptureState::Take;
}

// A sheet missing for a frame or two is the finder blinking; missing for
// longer, it has been taken away.
TCaptureState TCameraCapture::WaitForLeaving(const TSheetSighting &sighting, double seconds) {
  // Seeing the sheet again clears the absence clock: only an unbroken absence counts.
  if (sighting.Found) {
    FGoneSince.reset();
    return TCaptureState::Taken;
  }
  if (!FGoneSince) FGoneSince = seconds;
  // Example: missing from 5.0 s with GoneSeconds 0.3: 5.2 s is still Taken, 5.3 s resets to
  // Waiting.
  if (seconds - *FGoneSince < FTuning.GoneSeconds) return TCaptureState::Taken;
  Reset();
  return TCaptureState::Waiting;
}
