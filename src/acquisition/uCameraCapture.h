#pragma once
// TCameraCapture: when a camera watching the desk takes its photo. Frames
// come in with the moment they were seen; for each the capture says what the
// teacher should do and when to take the picture.
//
// A photo is taken once the sheet has been found and held still for a short
// while: its corners and the whole picture stay within small tolerances. One
// photo per sheet: after it the capture waits until the sheet has left the
// picture, so that a sheet left lying is never scored twice.
#include "TGrayImage.h"
#include "uSheetSighting.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class TCaptureState {
  Waiting,   // no sheet in the picture
  TooFar,    // a sheet, but too small in the picture to be read
  SheetSeen, // a sheet that is still moving
  HoldStill, // a steady sheet: the photo comes when it stays so
  Take,      // take this frame as the sheet's photo
  Taken,     // the photo is taken: the sheet should go
};

struct TCaptureDecision {
  TCaptureState State = TCaptureState::Waiting;
  TSheetSighting Sighting;
  std::string Text; // the status line for the teacher
};

struct TCaptureTuning {
  double HoldSeconds = 0.5;      // how long the sheet stays still before the photo
  double CornerTolerance = 0.01; // corner movement allowed, as a share of the sheet's diagonal
  double FrameTolerance = 4.0;   // mean grey change allowed between frames, in grey levels
  double GoneSeconds = 0.3;      // how long a taken sheet must be missing to count as gone
  double MinDpi = 100;           // a sheet with fewer dots per inch on the picture is too far
};

using TSheetFinder = std::function<TSheetSighting(const TGrayImage &)>;

inline const std::string kCameraWaitingText = "Lay an answer sheet under the camera.";
inline const std::string kCameraTooFarText = "The sheet fills too little of the picture: hold the camera closer.";
inline const std::string kCameraSheetSeenText = "Sheet found: hold it still.";
inline const std::string kCameraHoldStillText = "Hold still: taking the photo.";
inline const std::string kCameraTakeText = "Photo taken.";
inline const std::string kCameraTakenText = "Photo taken: take the sheet away and lay the next one.";

class TCameraCapture {
public:
  explicit TCameraCapture(TSheetFinder finder, TCaptureTuning tuning = {});

  // The decision for one frame seen at `seconds` (any steady clock).
  TCaptureDecision Feed(const TGrayImage &frame, double seconds);
  // Forgets the sheet and the last frames (a new camera, a restart).
  void Reset();

private:
  TCaptureState Watch(const TSheetSighting &sighting, std::vector<double> &thumb, double seconds);
  TCaptureState WaitForLeaving(const TSheetSighting &sighting, double seconds);

  TSheetFinder FFinder;
  TCaptureTuning FTuning;
  // The sheet and the picture (coarsely) when the sheet last stood still.
  std::optional<TSheetSighting> FAnchor;
  std::vector<double> FAnchorThumb;
  std::optional<double> FSteadySince, FGoneSince;
  bool FTaken = false;
};

// The largest distance any corner moved, as a share of the sheet's diagonal.
double CornerMovement(const TSheetSighting &from, const TSheetSighting &to);
// A frame reduced to block means (a fixed grid whatever its size), for
// comparing frames without their sensor noise.
std::vector<double> FrameThumb(const TGrayImage &frame);
// The mean absolute difference of two thumbs; a large number for unlike sizes.
double ThumbDifference(const std::vector<double> &a, const std::vector<double> &b);
