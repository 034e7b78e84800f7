// The command line: the host it picks, that host's options, and the folder to run in.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runner/host_entry.h"
#include "texts/language.h"

namespace kuku {

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kListChildren };
  Action action = Action::kRun;
  const HostEntry* host = nullptr;   // the host to run on
  HostArguments arguments;           // the options given for it
  std::string dir;                   // empty: the data folder, or the child's folder
  std::string child;                 // empty: no child's folder
  std::optional<Language> language;  // nothing: none chosen on the command line
  bool today = false;                // --today: today's practice before the menu
};

// Reads the command line against the hosts this build has. On bad input returns false with a
// message that names the option. A command line that names no host picks the host without a
// flag; in a build without one, `line.host` stays nullptr.
bool ParseCommandLine(int argc, char** argv, const std::vector<HostEntry>& hosts, CommandLine& line,
                      std::string& error);

// The text of --help.
std::string HelpText(const std::vector<HostEntry>& hosts);

}  // namespace kuku
