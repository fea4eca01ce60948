#pragma once
// Readings that depend on a close call: a light mark read as blank, a mark
// that may be residue, an answer beside an erasure, two windows nearly as
// dark, an ID digit blank or doubled. The run finds them while it reads its
// sheets; the session keeps them for the teacher to check before grades go
// out. A doubt never changes what was read.
#include <cstdint>
#include <string>
#include <vector>

struct TMarkDoubt {
  std::string File;      // the sheet as the run names it in its messages
  int Page = 1;          // page of that file; 1 for a one-page file
  std::string PageFile;  // the one-page image the sheet was read from (File itself for a one-page file)
  int64_t StudentId = 0; // IDNo of the record the sheet went to; 0 when its ID refused the sheet
  int Question = 0;      // the record's question number (1-based); 0 for the ID
  int SheetQuestion = 0; // the question's place on its sheet (1-based); 0 for the ID
  int Digit = 0;         // for the ID: the digit in doubt (1-based); 0 for the whole ID
  std::string Read;      // as read: answer letters, "" blank, "?" ambiguous; the ID's text for the ID
  std::string Likely;    // what the student most likely meant, in the same form
  std::string Reason;    // "light", "faint", "erased", "close" or "id"
  double Confidence = 0; // 0..1: how sure the likely value is
  bool Reviewed = false; // a teacher has looked at it (accepted or set a value)
  // The sheet was read as the master key: StudentId 0, and no ID doubt.
  bool Master = false;
  // The sheet's ID refused it: nothing of it was stored, StudentId is 0 and
  // Question is SheetQuestion.
  bool Refused = false;
  // Reason may also be "unread": the row's marks were not found, so nothing
  // of it could be read.
};

using TMarkDoubts = std::vector<TMarkDoubt>;
