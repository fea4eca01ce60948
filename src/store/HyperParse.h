#pragma once
// THyperParse: the tokeniser of the exchange files' tagged text. It turns the
// text into a flat list of items, each a tag (with its name and parameters)
// or a run of text (with character entities decoded). The section reader
// steps through the list by counting items, so the exact items matter,
// including the text items made by the indentation between lines.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One attribute of a tag.
struct THtmlParameter {
  std::string Raw;   // the token as found, e.g. name="value"
  std::string Name;  // before the first "=" (the whole token when it has none)
  std::string Value; // after the first "=", without any double quote
};

// One item: a tag or a run of text.
struct THtmlInfo {
  bool IsTag = false;
  std::vector<THtmlParameter> Params; // tags only, in order of appearance
  std::string TagName;                // upper case, e.g. PROFILES or /PFNAME; empty for text
  std::string Text;                   // tag: between "<" and ">"; text: after entity decoding
  int64_t Line = 0;                   // the file line where the item starts (0 when not known)
};

class THyperParse {
public:
  std::string FileName; // read when Parse is given no text
  // Called now and then while tokenising, so a window can keep repainting.
  std::function<void()> OnProgress;

  // Replaces the items by those of text (or of the file FileName when text is
  // empty). Throws EUserError when that file cannot be read.
  void Parse(const std::string &text = "");

  int Count() const { return static_cast<int>(FItems.size()); }
  const THtmlInfo &Items(int index) const { return FItems.at(index); }
  const std::vector<THtmlInfo> &AllItems() const { return FItems; }

private:
  void Tokenise(const std::string &text);
  std::vector<THtmlInfo> FItems;
};

// The parts of one tag's text: its upper-cased name and its parameters
// (comments get one parameter holding their text).
void ReadTagText(THtmlInfo &tag);

// Replaces character entities (&lt; &#65; &#x41; and the Latin-1 names) in a
// run of text.
std::string DecodeEntities(const std::string &text);

// For writers that want a value to read back exactly: "&", "<" and ">" and a
// leading blank or "!" (which the tokeniser would drop) become entities.
// Characters below 0x20 cannot be carried and are left as they are.
std::string EscapeEntities(const std::string &text);
