// Photos that would not give a trustworthy page are refused, naming the file
// and saying what to do.
#include "PhotoSheets.h"

#include <gtest/gtest.h>

namespace {
// With the sheet filling one percent of the frame's height, the photo is almost all cluttered
// desk.
TPhotoLook Desk() {
  TPhotoLook look;
  look.LeastFill = look.MostFill = 0.01; // the sheet a speck on the desk
  return look;
}
} // namespace

TEST(PhotoRefusal, UnreadablePhotosAreRefusedWithWhatToDo) {
  // far fills 38% of the frame's height, below the default range of 55–90%. blurred uses a sigma
  // of 6 frame pixels, against the default of 0.3–0.9.
  TPhotoLook far, blurred, tooFarForWords;
  far.LeastFill = far.MostFill = 0.38;
  blurred.LeastBlur = blurred.MostBlur = 6;
  const struct {
    const char *Case;
    TPhotoLook Look;
    const char *Says;
  } cases[] = {
      {"sheet far away", far, "The sheet fills too little of the photo: hold the camera closer."},
      {"shaken camera", blurred, "The photo is too blurred: hold the camera still and let it focus."},
      {"no sheet in view", Desk(), "No sheet found in the picture"},
  };
  for (const auto &c : cases) {
    // The sheet and the photo share seed 5 in every case, so only the look differs between cases.
    const TPhotoOutcome read = ReadPhoto(PhotographSheet(SeededStudentSheet(5), 5, c.Look).Jpeg, "desk.jpg");
    EXPECT_FALSE(read.Line) << c.Case;
    EXPECT_NE(read.Refusal.find("The photo \"desk.jpg\" cannot be scored."), std::string::npos) << c.Case;
    EXPECT_NE(read.Refusal.find(c.Says), std::string::npos) << c.Case << ": " << read.Refusal;
  }
}

TEST(PhotoRefusal, APhotoOfSomethingElseIsDamagedNotASheet) {
  // The bytes start like a JPEG but hold nothing decodable, so the refusal is for a damaged file,
  // not for a missing sheet.
  const TPhotoOutcome read = ReadPhoto("\xFF\xD8\xFF\xE0 not really a photo", "x.jpg");
  EXPECT_FALSE(read.Line);
  EXPECT_NE(read.Refusal.find("\"x.jpg\" is damaged"), std::string::npos) << read.Refusal;
}
