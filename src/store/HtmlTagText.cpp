#include "HyperParse.h"

#include "TextCase.h"

#include <cctype>

namespace {
// Reads one token from p on: a word up to "=" or a blank; after "=" either a
// quoted value up to and including its closing quote, or a word up to a blank.
std::string ReadToken(const std::string &t, size_t &p) {
  while (p < t.size() && t[p] == ' ') ++p;
  size_t start = p;
  while (p < t.size() && t[p] != '=' && t[p] != ' ') ++p;
  if (p < t.size() && t[p] == '=') {
    if (p + 1 < t.size() && t[p + 1] == '"') {
      p = std::min(p + 3, t.size()); // "=", the quote and the character after it
      while (p < t.size() && t[p] != '"') ++p;
      if (p < t.size()) ++p;
    } else {
      while (p < t.size() && t[p] != ' ') ++p;
    }
  }
  return t.substr(start, p - start);
}

THtmlParameter MakeParameter(const std::string &raw) {
  THtmlParameter param{raw, raw, ""};
  size_t eq = raw.find('=');
  if (eq == std::string::npos) return param;
  param.Name = raw.substr(0, eq);
  for (char c : raw.substr(eq + 1))
    if (c != '"') param.Value += c;
  return param;
}

// A comment's one parameter: its text without the opening "!--", the blanks
// after it, the last character and the trailing blanks and hyphens.
std::string CommentText(const std::string &text) {
  std::string s = text.size() > 3 ? text.substr(3) : "";
  size_t b = s.find_first_not_of(' ');
  s = b == std::string::npos ? "" : s.substr(b);
  if (!s.empty()) s.pop_back();
  while (!s.empty() && (s.back() == ' ' || s.back() == '-')) s.pop_back();
  return s;
}
} // namespace

void ReadTagText(THtmlInfo &tag) {
  size_t p = 0;
  tag.TagName = UpperCase(ReadToken(tag.Text, p));
  tag.Params.clear();
  if (tag.TagName.size() > 2 && tag.TagName.rfind("!--", 0) == 0) {
    tag.Params.push_back(THtmlParameter{CommentText(tag.Text), "", ""});
    return;
  }
  while (p < tag.Text.size()) {
    std::string token = ReadToken(tag.Text, p);
    if (token.empty()) break;
    tag.Params.push_back(MakeParameter(token));
  }
}
