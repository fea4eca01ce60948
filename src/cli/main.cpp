// tallymere-cli: batch work and outside checks over the same logic as the
// program. Commands register themselves in CliCommands().
#include "CliCommands.h"
#include "CliText.h"
#include "SafeFile.h"

#include <algorithm>
#include <clocale>
#include <exception>
#include <iostream>

std::vector<TCliCommand> &CliCommands() {
  static std::vector<TCliCommand> commands;
  return commands;
}

static void PrintHelp(std::ostream &out) {
  out << "Usage: tallymere-cli COMMAND [OPTIONS] ...\n\nCommands:\n";
  auto cmds = CliCommands();
  std::sort(cmds.begin(), cmds.end(), [](auto &a, auto &b) { return a.Name < b.Name; });
  for (const auto &c : cmds)
    out << "  " << c.Name << std::string(c.Name.size() < 12 ? 12 - c.Name.size() : 1, ' ') << c.Summary << "\n";
  out << "\nRun \"tallymere-cli COMMAND --help\" for a command's options.\n";
}

int main(int argc, char **argv) {
  // A file-size limit then fails the write and is reported like a full disk.
  IgnoreFileSizeSignal();
  // The user's locale, as the desktop program runs in it: numbers are written
  // and read with the point all the same.
  std::setlocale(LC_ALL, "");
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    PrintHelp(std::cerr);
    return 64;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintHelp(std::cout);
    return 0;
  }
  for (const auto &c : CliCommands()) {
    if (c.Name != args[0]) continue;
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (std::find(rest.begin(), rest.end(), "--help") != rest.end()) {
      std::cout << c.Usage;
      return 0;
    }
    try {
      return c.Run(rest, std::cout, std::cerr);
    } catch (const ECliUsage &e) {
      std::cerr << "tallymere-cli " << c.Name << ": " << e.Message << "\n\n" << c.Usage;
      return 64;
    } catch (const std::exception &e) {
      std::cerr << "tallymere-cli " << c.Name << ": " << PrintableMessage(e.what()) << "\n";
      return 1;
    }
  }
  std::cerr << "tallymere-cli: unknown command \"" << args[0] << "\"\n\n";
  PrintHelp(std::cerr);
  return 64;
}
