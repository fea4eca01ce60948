/*
 * Splits a command's arguments into option values, flags and positionals in one pass, then reads
 * the values back as text, whole numbers or numbers. Unknown options and malformed numbers are
 * reported as ECliUsage.
 */
#include "CliArgs.h"

#include "CliCommands.h"
#include "TextNumbers.h"

#include <charconv>
#include <cstdlib>

TCliArgs::TCliArgs(const std::vector<std::string> &args, const std::set<std::string> &valueOptions,
                   const std::set<std::string> &flagOptions) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    // --help or -h anywhere sets the help flag and is not kept as a positional.
    if (a == "--help" || a == "-h") {
      FHelp = true;
    } else if (a.rfind("--", 0) == 0 && a.size() > 2) {
      std::string name = a.substr(2);
      if (valueOptions.count(name)) {
        if (i + 1 >= args.size()) throw ECliUsage{"option --" + name + " needs a value"};
        // The next argument is taken as the value even when it starts with --. A repeated option
        // keeps its last value: --digits 4 --digits 5 gives 5.
        FValues[name] = args[++i];
      } else if (flagOptions.count(name)) {
        FFlags.insert(name);
      } else {
        throw ECliUsage{"unknown option " + a};
      }
    } else {
      FPositional.push_back(a);
    }
  }
}

bool TCliArgs::Has(const std::string &name) const { return FValues.count(name) || FFlags.count(name); }

std::string TCliArgs::Value(const std::string &name, const std::string &fallback) const {
  auto it = FValues.find(name);
  return it == FValues.end() ? fallback : it->second;
}

// The whole text must be a whole number: "4" gives 4, while "4x", "", " 4" and "+4" are refused. A
// missing option gives the fallback.
int TCliArgs::IntValue(const std::string &name, int fallback) const {
  auto it = FValues.find(name);
  if (it == FValues.end()) return fallback;
  int v = 0;
  const std::string &s = it->second;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // A number too large for int also fails here, because from_chars reports it as out of range.
  if (ec != std::errc() || p != s.data() + s.size())
    throw ECliUsage{"option --" + name + " needs a whole number, not \"" + s + "\""};
  return v;
}

double TCliArgs::DoubleValue(const std::string &name, double fallback) const {
  auto it = FValues.find(name);
  if (it == FValues.end()) return fallback;
  // The program's own rule for numbers as text: "nan" or "inf" are none.
  const std::optional<double> v = ReadFloatText(it->second);
  if (!v) throw ECliUsage{"option --" + name + " needs a number, not \"" + it->second + "\""};
  return *v;
}
