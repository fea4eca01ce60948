#pragma once
// THexFeed: the hex line layer of an exchange file decoded piece by piece
// into the tokeniser, so that reading a file needs memory for one piece, not
// for the file. Every line's digit pairs are decoded up to the first pair
// that is not hexadecimal; line breaks (CR LF, CR or LF) start the pairing
// afresh and tell the tokeniser the line number. What is dropped (the rest of
// a line after a bad pair, an odd last digit, the breaks) are characters the
// tokeniser never stores, so the items are those of the decoded text.
#include "HyperStream.h"

#include <cstdint>
#include <string>
#include <string_view>

class THexFeed {
public:
  explicit THexFeed(THyperStream &out) : FOut(out) { FOut.SetLine(FLine); }
  void Feed(std::string_view raw);
  void End();

private:
  void Break();
  THyperStream &FOut;
  std::string FDecoded;
  int64_t FLine = 1;
  int FHigh = -1;     // the first digit of a pair, -1 for none
  bool FDead = false; // a pair that is not hex ended this line's text
  bool FAfterCR = false;
};
