#include "HyperParse.h"

#include "uHexLines.h"

namespace {
constexpr int ProgressEvery = 4096;

void Finish(THtmlInfo &item) {
  if (item.IsTag)
    ReadTagText(item);
  else
    item.Text = DecodeEntities(item.Text);
}
} // namespace

void THyperParse::Parse(const std::string &text) {
  FItems.clear();
  if (!text.empty()) return Tokenise(text);
  if (!FileName.empty()) Tokenise(ReadFileBytes(FileName));
}

// One pass over the characters. A tag runs from "<" to ">"; a text run
// starts at a character of at least 0x15 outside a tag and keeps that first
// character only when it is above "!", so indentation and a leading blank
// are not stored. Characters below 0x20 are never stored.
void THyperParse::Tokenise(const std::string &text) {
  int current = -1; // index of the current item, -1 for none
  bool tagOpen = false;
  auto finish = [&] {
    if (current >= 0) Finish(FItems[current]);
  };
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '<') {
      if (!tagOpen) {
        finish();
        FItems.push_back(THtmlInfo{true, {}, "", ""});
        current = static_cast<int>(FItems.size()) - 1;
        tagOpen = true;
      }
    } else if (c == '>') {
      finish();
      current = -1;
      tagOpen = false;
    } else if (current < 0 && c >= 0x15 && !tagOpen) {
      FItems.push_back(THtmlInfo{false, {}, "", c > 0x21 ? std::string(1, static_cast<char>(c)) : ""});
      current = static_cast<int>(FItems.size()) - 1;
    } else if (c >= 0x20 && current >= 0) {
      FItems[current].Text += static_cast<char>(c);
    }
    if (OnProgress && i % ProgressEvery == ProgressEvery - 1) OnProgress();
  }
  finish();
}
