#pragma once
// The part of a sheet a teacher looks at to check a reading: the question's
// row (or the ID block) cut from the page image the sheet was read from,
// with the windows the recogniser sampled there and what each measured.
// The page is read again the way it was scored, so the windows are the very
// ones that decided the reading.
#include "TBitPage.h"
#include "uDarkWindow.h"

#include <string>
#include <vector>

class TestSession;
struct TMarkDoubt;

struct TReviewCrop {
  TBitPage Page;                // the cut-out, upright; empty when there is none
  std::vector<TWindow> Windows; // the sampled windows, in the cut-out's pixels
  std::vector<float> Dark;      // each window's dark percentage
  std::vector<char> Letters;    // each window's answer label ('0'..'9' for an ID digit)
  std::string Problem;          // why there is no cut-out ("" when there is)
};

// The rows and positions of a sheet that hold a question or the ID: the
// question's place k on the sheet (1-based; 0 for the ID) and the form's ID
// digits give 1-based rows and 0-based positions of the recogniser's 15.
struct TSheetPlace {
  int FirstRow = 0, LastRow = 0;
  int FirstPosition = 0, LastPosition = 0;
};
TSheetPlace SheetPlaceOf(int sheetQuestion, int idDigits);

// Reads the doubt's page file again with the session's recognition settings
// and cuts out its place. Never throws: a problem is told in Problem.
TReviewCrop CropForReview(const TestSession &s, const TMarkDoubt &d);
