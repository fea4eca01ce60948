/*
 * Tokenises by feeding THyperStream 4096-byte pieces, collecting finished items in order; given
 * text wins over FileName.
 */
#include "HyperParse.h"

#include "HyperStream.h"
#include "uHexLines.h"

namespace {
constexpr size_t ProgressEvery = 4096;
} // namespace

void THyperParse::Parse(const std::string &text) {
  FItems.clear();
  if (!text.empty()) return Tokenise(text);
  if (!FileName.empty()) Tokenise(ReadFileBytes(FileName));
}

void THyperParse::Tokenise(const std::string &text) {
  THyperStream stream;
  THtmlInfo item;
  for (size_t at = 0; at < text.size(); at += ProgressEvery) {
    stream.Feed(std::string_view(text).substr(at, ProgressEvery));
    while (stream.Take(item)) FItems.push_back(std::move(item));
    // Progress fires only after full pieces: 10000 bytes give two calls, none for the last 1808.
    if (OnProgress && at + ProgressEvery <= text.size()) OnProgress();
  }
  stream.End();
  while (stream.Take(item)) FItems.push_back(std::move(item));
}
