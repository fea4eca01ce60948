#include "HyperStream.h"

// A tag runs from "<" to ">"; a text run starts at a character of at least
// 0x15 outside a tag and keeps that first character only when it is above
// "!", so indentation and a leading blank are not stored. Characters below
// 0x20 are never stored.
void THyperStream::Feed(std::string_view text) {
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '<') {
      if (!FTagOpen) {
        Finish();
        FCurrent = THtmlInfo{true, {}, "", "", FLine};
        FTagOpen = true;
      }
    } else if (c == '>') {
      Finish();
      FTagOpen = false;
    } else if (!FCurrent && c >= 0x15 && !FTagOpen) {
      FCurrent = THtmlInfo{false, {}, "", c > 0x21 ? std::string(1, ch) : "", FLine};
    } else if (c >= 0x20 && FCurrent) {
      FCurrent->Text += ch;
    }
  }
}

void THyperStream::End() { Finish(); }

void THyperStream::Finish() {
  if (!FCurrent) return;
  if (FCurrent->IsTag)
    ReadTagText(*FCurrent);
  else
    FCurrent->Text = DecodeEntities(FCurrent->Text);
  FReady.push_back(std::move(*FCurrent));
  FCurrent.reset();
}

bool THyperStream::Take(THtmlInfo &item) {
  if (FReady.empty()) return false;
  item = std::move(FReady.front());
  FReady.pop_front();
  return true;
}
