// How a host comes into the program. Each host's main describes its host to the runner: a
// name, the option that picks it, its options with their lines of --help, and how to run the
// program on it. The runner reads the command line, picks the host and knows nothing else.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "runner/run_on_host.h"

namespace kuku {

// One option of a host, as "--name" or, with a value, "--name VALUE" or "--name=VALUE".
struct HostOption {
  // Why a value is unfit, or empty when it is fit.
  using Check = std::function<std::string(const std::string& value)>;

  static HostOption Flag(std::string name, std::vector<std::string> help) {
    HostOption option;
    option.name = std::move(name);
    option.help = std::move(help);
    return option;
  }
  static HostOption WithValue(std::string name, std::string value, std::vector<std::string> help) {
    HostOption option = Flag(std::move(name), std::move(help));
    option.value = std::move(value);
    return option;
  }
  HostOption& Required() {
    required = true;
    return *this;
  }
  HostOption& Checked(Check fit) {
    check = std::move(fit);
    return *this;
  }

  std::string name;               // "--trace"
  std::string value;              // what it takes, as --help names it ("FILE"); empty: a flag
  std::vector<std::string> help;  // its lines in --help
  bool required = false;          // the host cannot run without it
  Check check;                    // for an option with a value; none: every value is fit
};

// The options given for the host that runs; a flag's value is empty.
class HostArguments {
 public:
  bool Has(const std::string& name) const { return given_.count(name) > 0; }
  // The value given, or empty when the option was not given.
  std::string Value(const std::string& name) const {
    const auto found = given_.find(name);
    return found == given_.end() ? std::string() : found->second;
  }
  void Set(const std::string& name, const std::string& value) { given_[name] = value; }

 private:
  std::map<std::string, std::string> given_;
};

// Runs the program on a host in the folder that was asked for; returns the program's exit
// code (0 after the closing screen, 1 after a run-time error, or the code of a host that
// stopped it).
using ProgramRunner = std::function<int(Host& host)>;

struct HostEntry {
  std::string name;  // "window", "headless", "browser"
  // The option that picks this host, with its lines of --help; empty for the host that runs
  // when no host is named.
  std::string flag;
  std::vector<std::string> flag_help;
  std::vector<HostOption> options;
  // A paragraph of --help after the options, one string a line (a script's commands).
  std::vector<std::string> notes;
  // Whether a run that names no folder first shows the chooser of children, when there are
  // children's folders: a host a child sits at, not one a script drives.
  bool offers_chooser = false;
  // Opens the host with the options given, runs the program on it and returns the process's
  // exit code. A host that cannot open says why with ReportFailure and returns its code.
  std::function<int(const HostArguments& arguments, const ProgramRunner& program)> run;
};

}  // namespace kuku
