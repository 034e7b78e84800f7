#include "runner/runner.h"

#include <exception>
#include <filesystem>
#include <iostream>

#include "app/program.h"
#include "platform/machine.h"
#include "platform/runtime_error.h"
#include "runner/options.h"

namespace kuku {

namespace {

// The program on a host. RunProgram turns its end and its run-time errors into exit codes;
// anything else that escapes it (a fault of the program itself) still ends the run with one.
int RunOnHost(Host& host, const std::filesystem::path& folder) {
  Machine machine(host, folder);
  try {
    return RunProgram(machine);
  } catch (const std::exception& error) {
    ReportFailure(error.what());
    return kExitFailure;
  }
}

// How to run this build when no host was named: the first host and what it needs.
std::string RunItAs(const char* program, const std::vector<HostEntry>& hosts) {
  std::string usage = std::filesystem::path(program).filename().string();
  if (hosts.empty()) return usage;
  usage += " " + hosts.front().flag;
  for (const HostOption& option : hosts.front().options) {
    if (option.required) usage += " " + option.name + " " + option.value;
  }
  return usage;
}

}  // namespace

void ReportFailure(const std::string& message) {
  std::cerr << "kuku: " << message << std::endl;
}

int RunCommandLine(int argc, char** argv, const std::vector<HostEntry>& hosts) {
  CommandLine line;
  std::string error;
  if (!ParseCommandLine(argc, argv, hosts, line, error)) {
    ReportFailure(error + " (kuku --help lists the options)");
    return kExitBadInput;
  }
  switch (line.action) {
    case CommandLine::Action::kHelp:
      std::cout << HelpText(hosts);
      return kExitEnded;
    case CommandLine::Action::kVersion:
      std::cout << "kuku " << KUKU_VERSION << "\n";
      return kExitEnded;
    case CommandLine::Action::kRun:
      break;
  }
  if (line.host == nullptr) {
    ReportFailure("this build has no window; run it as: " + RunItAs(argv[0], hosts));
    return kExitBadInput;
  }
  std::filesystem::path folder = ".";
  if (!line.dir.empty()) {
    std::error_code ignored;
    if (!std::filesystem::is_directory(line.dir, ignored)) {
      ReportFailure("--dir '" + line.dir + "' is not an existing folder");
      return kExitBadInput;
    }
    folder = line.dir;
  }
  return line.host->run(line.arguments, [&folder](Host& host) { return RunOnHost(host, folder); });
}

}  // namespace kuku
