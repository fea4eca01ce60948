#pragma once
// A small option reader for the commands: "--name value", flags, and the
// positional arguments left over.
#include <map>
#include <set>
#include <string>
#include <vector>

class TCliArgs {
public:
  // valueOptions take a value ("--digits 4"); flagOptions stand alone.
  TCliArgs(const std::vector<std::string> &args, const std::set<std::string> &valueOptions,
           const std::set<std::string> &flagOptions);
  bool Has(const std::string &name) const;
  std::string Value(const std::string &name, const std::string &fallback = "") const;
  int IntValue(const std::string &name, int fallback) const;
  double DoubleValue(const std::string &name, double fallback) const;
  bool HelpAsked() const { return FHelp; }
  const std::vector<std::string> &Positional() const { return FPositional; }

private:
  std::map<std::string, std::string> FValues;
  std::set<std::string> FFlags;
  std::vector<std::string> FPositional;
  bool FHelp = false;
};
