#include "uHexStream.h"

namespace {
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
} // namespace

void THexFeed::Feed(std::string_view raw) {
  for (char c : raw) {
    if (c == '\r' || c == '\n') {
      const bool endOfCRLF = c == '\n' && FAfterCR;
      FAfterCR = c == '\r';
      if (!endOfCRLF) Break();
      continue;
    }
    FAfterCR = false;
    if (FDead) continue;
    const int digit = HexValue(c);
    if (digit < 0) {
      FDead = true;
    } else if (FHigh < 0) {
      FHigh = digit;
    } else {
      FDecoded += static_cast<char>(FHigh * 16 + digit);
      FHigh = -1;
    }
  }
  FOut.Feed(FDecoded);
  FDecoded.clear();
}

// The text of the line goes out before the line number moves on, so that
// every item records the line it starts on.
void THexFeed::Break() {
  FOut.Feed(FDecoded);
  FDecoded.clear();
  FOut.SetLine(++FLine);
  FHigh = -1;
  FDead = false;
}

void THexFeed::End() {
  FOut.Feed(FDecoded);
  FDecoded.clear();
  FOut.End();
}
