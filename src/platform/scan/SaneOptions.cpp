/*
 * Reads and writes the options of an open SANE handle by index, converting between the library's
 * word and string buffers and plain numbers and text. Find turns a name into an index, and
 * Descriptor and Settable tell what an index allows. Control is the one path to
 * sane_control_option and turns a refused call into an EScanError naming the option. SetFromText
 * parses user text by the option's type before handing it to SetNumber or SetText. Nearest and
 * Describe read the range and list constraints of an option.
 */
#include "EScanError.h"
#include "SaneInternal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace {
std::string Lower(std::string s) {
  for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string NumberText(double v) {
  std::ostringstream out;
  // The classic locale writes a decimal point whatever the program's locale, so 279.5 stays
  // "279.5".
  out.imbue(std::locale::classic());
  out << v;
  return out.str();
}

// Accepts only text that is a whole number followed by nothing but white space: " 12.5 " gives
// 12.5, while "12abc" and "" give nothing.
std::optional<double> ParseNumber(const std::string &text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  double v = 0;
  if (!(in >> v)) return std::nullopt;
  in >> std::ws;
  return in.eof() ? std::optional<double>(v) : std::nullopt;
}

// The comparison ignores case, so "Yes" and "ON" both count as true.
std::optional<bool> ParseSwitch(const std::string &text) {
  const std::string t = Lower(text);
  if (t == "yes" || t == "true" || t == "on" || t == "1") return true;
  if (t == "no" || t == "false" || t == "off" || t == "0") return false;
  return std::nullopt;
}

const char *UnitText(SANE_Unit unit) {
  switch (unit) {
  case SANE_UNIT_PIXEL:
    return "pixel";
  case SANE_UNIT_BIT:
    return "bit";
  case SANE_UNIT_MM:
    return "mm";
  case SANE_UNIT_DPI:
    return "dpi";
  case SANE_UNIT_PERCENT:
    return "%";
  case SANE_UNIT_MICROSECOND:
    return "us";
  default:
    return "";
  }
}

// Fixed-point words are SANE_Fixed values and are turned into doubles; other words pass through as
// integers.
double Word(const SANE_Option_Descriptor *d, SANE_Word w) { return d->type == SANE_TYPE_FIXED ? SANE_UNFIX(w) : w; }
SANE_Word ToWord(const SANE_Option_Descriptor *d, double v) {
  // Integer options round half away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
  return d->type == SANE_TYPE_FIXED ? SANE_FIX(v) : static_cast<SANE_Word>(std::lround(v));
}
} // namespace

std::string TSaneOptions::Name(int index) const {
  const SANE_Option_Descriptor *d = Descriptor(index);
  return d && d->name ? d->name : "";
}

int TSaneOptions::Find(const std::string &name) const {
  SANE_Int count = 0;
  // Option 0 holds the number of options, so real options run from 1 to count minus 1 and 0 is
  // free to mean "not found". A handle whose count cannot be read finds nothing.
  if (sane_control_option(FHandle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) return 0;
  for (int i = 1; i < count; ++i)
    if (const SANE_Option_Descriptor *d = Descriptor(i); d && d->name && name == d->name) return i;
  return 0;
}

const SANE_Option_Descriptor *TSaneOptions::Descriptor(int index) const {
  return sane_get_option_descriptor(FHandle, index);
}

bool TSaneOptions::Settable(int index) const {
  const SANE_Option_Descriptor *d = Descriptor(index);
  return d && SANE_OPTION_IS_ACTIVE(d->cap) && SANE_OPTION_IS_SETTABLE(d->cap);
}

void TSaneOptions::Control(int index, SANE_Action action, void *value, const std::string &what) const {
  SANE_Int info = 0;
  // The info flags are filled in but not used here; callers look options up again by name instead.
  SANE_Status status = sane_control_option(FHandle, index, action, value, &info);
  if (status != SANE_STATUS_GOOD)
    throw EScanError("The scanner \"" + FDevice + "\" refused " + what + " of its option \"" + Name(index) +
                     "\": " + StatusText(status) + ".");
}

double TSaneOptions::Number(int index) const {
  const SANE_Option_Descriptor *d = Descriptor(index);
  // The buffer covers the whole value, since an array option is written out in full, and holds at
  // least one word even when size is smaller. Only the first value is returned, and a switch
  // returns its raw word.
  std::vector<SANE_Word> words(std::max<size_t>(1, d->size / sizeof(SANE_Word)));
  Control(index, SANE_ACTION_GET_VALUE, words.data(), "reading");
  return d->type == SANE_TYPE_BOOL ? words[0] : Word(d, words[0]);
}

std::string TSaneOptions::Text(int index) const {
  const SANE_Option_Descriptor *d = Descriptor(index);
  // An inactive option gives "" without asking the device.
  if (!d || !SANE_OPTION_IS_ACTIVE(d->cap)) return "";
  switch (d->type) {
  case SANE_TYPE_STRING: {
    // One byte more than the option's size, all zero, so the text ends with a terminator even when
    // the device fills the whole size.
    std::vector<char> text(d->size + 1, 0);
    Control(index, SANE_ACTION_GET_VALUE, text.data(), "reading");
    return text.data();
  }
  case SANE_TYPE_BOOL:
    return Number(index) ? "yes" : "no";
  case SANE_TYPE_INT:
  case SANE_TYPE_FIXED:
    return NumberText(Number(index));
  default:
    return "";
  }
}

void TSaneOptions::SetNumber(int index, double value) {
  const SANE_Option_Descriptor *d = Descriptor(index);
  // Arrays (gamma tables) take the value in every place.
  std::vector<SANE_Word> words(std::max<size_t>(1, d->size / sizeof(SANE_Word)),
                               d->type == SANE_TYPE_BOOL ? (value ? SANE_TRUE : SANE_FALSE) : ToWord(d, value));
  Control(index, SANE_ACTION_SET_VALUE, words.data(), "the value " + NumberText(value));
}

void TSaneOptions::SetText(int index, const std::string &value) {
  const SANE_Option_Descriptor *d = Descriptor(index);
  // The option's size includes the terminating zero, so an option of size 8 takes at most 7
  // characters.
  if (value.size() >= static_cast<size_t>(d->size))
    throw EScanError("The value \"" + value + "\" is too long for the option \"" + Name(index) +
                     "\" of the scanner \"" + FDevice + "\".");
  std::vector<char> text(d->size, 0);
  std::memcpy(text.data(), value.data(), value.size());
  Control(index, SANE_ACTION_SET_VALUE, text.data(), "the value \"" + value + "\"");
}

void TSaneOptions::SetFromText(int index, const std::string &value) {
  const SANE_Option_Descriptor *d = Descriptor(index);
  auto wrong = [&](const std::string &want) {
    return EScanError("The option \"" + Name(index) + "\" of the scanner \"" + FDevice + "\" needs " + want +
                      ", not \"" + value + "\".");
  };
  // This is checked before the type, so an inactive option is refused even when the text would
  // parse.
  if (!Settable(index))
    throw EScanError("The option \"" + Name(index) + "\" of the scanner \"" + FDevice + "\" cannot be set now.");
  switch (d->type) {
  case SANE_TYPE_BOOL: {
    std::optional<bool> on = ParseSwitch(value);
    if (!on) throw wrong("yes or no");
    SetNumber(index, *on);
    return;
  }
  case SANE_TYPE_INT:
  case SANE_TYPE_FIXED: {
    std::optional<double> v = ParseNumber(value);
    if (!v) throw wrong("a number");
    // An integer option receives the parsed number rounded by ToWord, so "2.6" sets 3.
    SetNumber(index, *v);
    return;
  }
  case SANE_TYPE_STRING:
    SetText(index, value);
    return;
  case SANE_TYPE_BUTTON:
    // A button carries no value, so nullptr is passed.
    Control(index, SANE_ACTION_SET_VALUE, nullptr, "pressing");
    return;
  default:
    throw EScanError("The option \"" + Name(index) + "\" of the scanner \"" + FDevice + "\" takes no value.");
  }
}

std::vector<std::string> TSaneOptions::StringList(int index) const {
  const SANE_Option_Descriptor *d = Descriptor(index);
  std::vector<std::string> list;
  if (d && d->constraint_type == SANE_CONSTRAINT_STRING_LIST)
    for (const SANE_String_Const *s = d->constraint.string_list; *s; ++s) list.push_back(*s);
  return list;
}

double TSaneOptions::Nearest(int index, double value) const {
  const SANE_Option_Descriptor *d = Descriptor(index);
  // A word list holds its length in element 0. Ties keep the earlier entry, since only a strictly
  // smaller distance replaces the best: for 75, 150 and 300 and a value of 200, 150 is chosen (50
  // away against 100).
  if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
    const SANE_Word *list = d->constraint.word_list;
    double best = value, distance = -1;
    for (int i = 1; i <= list[0]; ++i) {
      const double v = Word(d, list[i]);
      if (distance < 0 || std::fabs(v - value) < distance) best = v, distance = std::fabs(v - value);
    }
    return best;
  }
  if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
    const SANE_Range *r = d->constraint.range;
    const double lo = Word(d, r->min), hi = Word(d, r->max), q = Word(d, r->quant);
    double v = std::clamp(value, lo, hi);
    // The value is clamped, then snapped to the step counted from the lower end, and never goes
    // above the upper end. With 50..600 in steps of 25, 212 gives 50 + round(6.48) × 25 = 200.
    if (q > 0) v = std::min(hi, lo + std::round((v - lo) / q) * q);
    return v;
  }
  // Without a list or a range, the value is returned as asked.
  return value;
}

TScanOption TSaneOptions::Describe(int index) const {
  const SANE_Option_Descriptor *d = Descriptor(index);
  TScanOption o;
  o.Name = d->name ? d->name : "";
  o.Title = d->title ? d->title : "";
  o.Description = d->desc ? d->desc : "";
  o.Unit = UnitText(d->unit);
  switch (d->type) {
  case SANE_TYPE_BOOL:
    o.Kind = TScanOptionKind::Bool;
    break;
  case SANE_TYPE_INT:
    o.Kind = TScanOptionKind::Int;
    break;
  case SANE_TYPE_FIXED:
    o.Kind = TScanOptionKind::Fixed;
    break;
  case SANE_TYPE_STRING:
    o.Kind = TScanOptionKind::String;
    break;
  case SANE_TYPE_BUTTON:
    o.Kind = TScanOptionKind::Button;
    break;
  // Any other type, groups included, is reported as a group.
  default:
    o.Kind = TScanOptionKind::Group;
    break;
  }
  // Only numeric options report a count; the others keep the default of 1.
  if (d->type == SANE_TYPE_INT || d->type == SANE_TYPE_FIXED) o.Count = std::max<int>(1, d->size / sizeof(SANE_Word));
  if (d->constraint_type == SANE_CONSTRAINT_STRING_LIST) o.Choices = StringList(index);
  if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST)
    for (int i = 1; i <= d->constraint.word_list[0]; ++i)
      o.Choices.push_back(NumberText(Word(d, d->constraint.word_list[i])));
  if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
    o.HasRange = true;
    o.Min = Word(d, d->constraint.range->min);
    o.Max = Word(d, d->constraint.range->max);
    o.Quant = Word(d, d->constraint.range->quant);
  }
  o.Settable = Settable(index);
  // Only active options that software can read have their value fetched, so Value stays empty
  // otherwise.
  if (SANE_OPTION_IS_ACTIVE(d->cap) && (d->cap & SANE_CAP_SOFT_DETECT)) o.Value = Text(index);
  return o;
}

std::vector<TScanOption> TSaneOptions::All() const {
  SANE_Int count = 0;
  std::vector<TScanOption> all;
  if (sane_control_option(FHandle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) return all;
  for (int i = 1; i < count; ++i)
    if (Descriptor(i)) all.push_back(Describe(i));
  return all;
}
