#pragma once
// The command table of tallymere-cli. A command file registers itself with a
// static TCliCommandRegistration, so adding a command never touches main.cpp.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

struct TCliCommand {
  std::string Name;
  std::string Summary; // one line for the program's --help
  std::string Usage;   // the command's own --help text
  // Runs with the arguments after the command name; returns the exit status.
  std::function<int(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)> Run;
};

std::vector<TCliCommand> &CliCommands();

struct TCliCommandRegistration {
  explicit TCliCommandRegistration(TCliCommand cmd) { CliCommands().push_back(std::move(cmd)); }
};

// Thrown for wrong arguments: main prints the message and the usage, exit 64.
struct ECliUsage {
  std::string Message;
};
