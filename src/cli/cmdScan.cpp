// tallymere-cli scan: a multi-page scan run without a window. Every page is
// straightened (unless asked not to), saved as a one-page Group 4 TIFF named
// "Ov" + time stamp in the folder given, and its path printed as soon as it
// is saved. Status and skew lines go to stderr.
#include "CliArgs.h"
#include "CliCommands.h"
#include "uScanRun.h"

#include <ostream>

namespace {
// Drives a scanner from the command line through ScanToFolder. Run first strips out every repeated
// --set pair, because the option reader keeps one value per name. It then reads the device,
// folder, page count, resolution and the feeder and deskew flags into a TScanRunParams, checking
// each against its allowed values. ScanToFolder gets two callbacks: one prints each saved page's
// path to stdout and the other prints status lines to stderr. --list skips all of this and prints
// the devices from ScanDevices. The command is handed to TCliCommandRegistration by a
// namespace-scope object.
const char *kUsage = "Usage: tallymere-cli scan --device NAME --out DIR [--pages N] [--dpi 100|200|300]\n"
                     "                          [--no-deskew] [--adf] [--set OPTION=VALUE]...\n"
                     "       tallymere-cli scan --list\n"
                     "Scans sheets in black and white and saves each page as a one-page Group 4\n"
                     "TIFF named \"Ov\" + the local date and time to the millisecond + \".tif\" in DIR\n"
                     "(made when missing), printing each page's path on stdout as it is saved.\n"
                     "  --device NAME  the scanner, as \"scan --list\" names it\n"
                     "  --out DIR      the folder for the pages\n"
                     "  --pages N      pages to scan; -1 (default) every page in the feeder\n"
                     "                 (without the feeder: one page)\n"
                     "  --dpi D        resolution, 100, 200 (default) or 300\n"
                     "  --no-deskew    save pages as delivered, without straightening them\n"
                     "  --adf          scan from the document feeder\n"
                     "  --set O=V      set the device's option O to V after the fixed settings\n"
                     "                 (for example filename=/path/sheet.pbm); may be repeated\n"
                     "  --list         print the scanners found, one a line: name, vendor, model\n"
                     "                 and type separated by tabs\n"
                     "The scanner library's configuration comes from the environment as usual\n"
                     "(SANE_CONFIG_DIR).\n";

// "--set" may be given many times; the option reader keeps one value a name.
std::vector<std::pair<std::string, std::string>> TakeSets(std::vector<std::string> &argv) {
  std::vector<std::pair<std::string, std::string>> sets;
  std::vector<std::string> rest;
  // Each "--set" and the word after it are moved into the result; every other word keeps its
  // order. For example, "--set mode=Lineart --adf" gives the pair (mode, Lineart) and leaves only
  // "--adf".
  for (size_t i = 0; i < argv.size(); ++i) {
    if (argv[i] != "--set") {
      rest.push_back(argv[i]);
      continue;
    }
    // A trailing "--set" with nothing after it is refused instead of being passed to the option
    // reader.
    if (i + 1 >= argv.size()) throw ECliUsage{"option --set needs OPTION=VALUE"};
    const std::string &s = argv[++i];
    const size_t eq = s.find('=');
    // The split is at the first '=', so "a=b=c" gives the option a with the value "b=c". "=v" is
    // refused because it has no name, while "o=" is accepted with an empty value.
    if (eq == std::string::npos || eq == 0) throw ECliUsage{"option --set needs OPTION=VALUE, not \"" + s + "\""};
    sets.emplace_back(s.substr(0, eq), s.substr(eq + 1));
  }
  // The original vector is replaced, so TCliArgs, which has no "set" option, never sees these
  // words.
  argv = rest;
  return sets;
}

// The status is 0 even when no device is found. The notice goes to stderr, so stdout stays empty
// and holds only tab-separated device lines.
int List(std::ostream &out, std::ostream &err) {
  std::vector<TScanDevice> devices = ScanDevices();
  if (devices.empty()) err << "No scanner was found.\n";
  for (const TScanDevice &d : devices) out << d.Name << '\t' << d.Vendor << '\t' << d.Model << '\t' << d.Type << '\n';
  return 0;
}

int Run(const std::vector<std::string> &given, std::ostream &out, std::ostream &err) {
  std::vector<std::string> argv = given;
  TScanRunParams params;
  // This has to come before TCliArgs is built, which is why Run works on a copy of the arguments.
  params.Options = TakeSets(argv);
  TCliArgs args(argv, {"device", "out", "pages", "dpi"}, {"no-deskew", "adf", "list"});
  if (!args.Positional().empty()) throw ECliUsage{"unexpected argument \"" + args.Positional()[0] + "\""};
  // --list is honoured before --device and --out are required, so "scan --list" needs neither of
  // them.
  if (args.Has("list")) return List(out, err);
  if (!args.Has("device")) throw ECliUsage{"give the scanner with --device NAME"};
  if (!args.Has("out")) throw ECliUsage{"give the folder for the pages with --out DIR"};
  params.Device = args.Value("device");
  params.Folder = args.Value("out");
  params.Pages = args.IntValue("pages", -1);
  // The only valid values are -1 or a count of at least 1. For example, 0 and -2 are both refused.
  if (params.Pages == 0 || params.Pages < -1) throw ECliUsage{"--pages takes -1 (every page) or a count from 1"};
  params.Request.Dpi = args.IntValue("dpi", 200);
  if (params.Request.Dpi != 100 && params.Request.Dpi != 200 && params.Request.Dpi != 300)
    throw ECliUsage{"--dpi takes 100, 200 or 300"};
  params.Request.UseFeeder = args.Has("adf");
  params.Deskew = !args.Has("no-deskew");
  // The path callback uses std::endl, which flushes stdout, so a reader sees each path as soon as
  // the page is saved. Status lines are not flushed.
  ScanToFolder(
      params, [&out](const std::string &path) { out << path << std::endl; },
      [&err](const std::string &status) { err << status << '\n'; });
  return 0;
}

TCliCommandRegistration registration({"scan", "scan sheets into time-stamped one-page TIFF files", kUsage, Run});
} // namespace
