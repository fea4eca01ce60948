#include "HyperParse.h"

#include <cctype>
#include <cstring>

namespace {
// The named entities the reader knows: the four of plain markup and the
// Latin-1 names from 160 to 255 in code order.
const char *const Latin1Names[96] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

// The code of a named entity written with its "&" and ";", or -1.
int NamedCode(const std::string &candidate) {
  if (candidate.size() < 3 || candidate.front() != '&' || candidate.back() != ';') return -1;
  std::string name = candidate.substr(1, candidate.size() - 2);
  if (name == "quot") return 34;
  if (name == "amp") return 38;
  if (name == "lt") return 60;
  if (name == "gt") return 62;
  for (int i = 0; i < 96; ++i)
    if (name == Latin1Names[i]) return 160 + i;
  return -1;
}

// The number of "&#NNN;" or "&#xHH;" (closing character included), or -1
// when at most three characters do not form a number from 0 to 255.
int NumericCode(const std::string &candidate) {
  std::string digits = candidate.substr(2, candidate.size() - 3);
  if (digits.empty() || digits.size() > 3) return -1;
  bool hex = digits[0] == 'x' || digits[0] == 'X';
  std::string number = hex ? digits.substr(1) : digits;
  if (number.empty()) return -1;
  int value = 0;
  for (char c : number) {
    int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
            : hex && std::isxdigit(static_cast<unsigned char>(c))
                ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                : -1;
    if (d < 0) return -1;
    value = value * (hex ? 16 : 10) + d;
  }
  return value <= 255 ? value : -1;
}

char CodeChar(int code) { return static_cast<char>(code < 32 || code == 160 ? ' ' : code); }
} // namespace

// Scans left to right: an "&" opens a candidate, a ";" or a blank closes it
// (and belongs to it). A numeric candidate that decodes is replaced by its
// one character; a known name is decoded through its numeric form; anything
// else stays as written.
std::string DecodeEntities(const std::string &text) {
  std::string s = text;
  size_t i = 0;
  size_t open = std::string::npos;
  while (i < s.size()) {
    char c = s[i];
    if (c == '&') open = i;
    if (open == std::string::npos || (c != ';' && c != ' ')) {
      ++i;
      continue;
    }
    std::string candidate = s.substr(open, i - open + 1);
    size_t start = open;
    open = std::string::npos;
    int code = candidate.size() > 2 && candidate[1] == '#' ? NumericCode(candidate) : NamedCode(candidate);
    if (code >= 0) {
      s.replace(start, candidate.size(), 1, CodeChar(code));
      i = start + 1;
    } else {
      // A numeric form goes on after its closing character, a name after its "&".
      i = candidate.size() > 2 && candidate[1] == '#' ? i + 1 : start + 1;
    }
  }
  return s;
}

std::string EscapeEntities(const std::string &text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (i == 0 && (c == ' ' || c == '!'))
      out += c == ' ' ? "&#32;" : "&#33;";
    else
      out += c;
  }
  return out;
}
