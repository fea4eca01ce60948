#pragma once
// The file walk: finds every section of a tokenised exchange text and has the
// section reader insert it. Sections may repeat and come in any order; items
// outside sections are skipped one at a time.
#include "HyperParse.h"
#include "uItemWindow.h"
#include "uSectionDefs.h"

#include <vector>

class TDbConnection;
class IPrompts;

struct TWalkResult {
  int HeadsRead = 0;      // head sections inserted
  int SectionsFound = 0;  // head and record sections met
  int SectionsFailed = 0; // given up after their message
  bool Stopped = false;   // the user chose not to go on
};

// Records before any head section are inserted with the number 0. Records
// that follow a head section that failed are skipped: inserting them under
// its number would give them to the next profile or set that gets it.
// Items behind the section being read are forgotten as the walk goes on.
TWalkResult WalkSections(TItemWindow &items, const TExchangeFormat &format, TDbConnection &conn, IPrompts &prompts);
