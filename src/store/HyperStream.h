#pragma once
// THyperStream: the tagged text tokeniser fed piece by piece, so that a large
// exchange file never has to be held whole. Items come out in the order the
// whole-text tokeniser (THyperParse) gives them; an item is handed out once
// the character that ends it has been fed (or at End).
#include "HyperParse.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

class THyperStream {
public:
  void Feed(std::string_view text);
  // No more text: the item still open is finished.
  void End();
  // The next finished item, moved out; false when none is ready.
  bool Take(THtmlInfo &item);
  // The file line of the text fed next; every item records where it starts.
  void SetLine(int64_t line) { FLine = line; }

private:
  void Finish();
  std::optional<THtmlInfo> FCurrent;
  bool FTagOpen = false;
  int64_t FLine = 0;
  std::deque<THtmlInfo> FReady;
};
