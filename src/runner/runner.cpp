#include "runner/runner.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime_error.h"
#include "runner/child_choice.h"
#include "runner/language_choice.h"
#include "runner/options.h"
#include "runner/record_commands.h"
#include "runner/report_command.h"
#include "runner/run_folder.h"
#include "runner/run_on_host.h"
#include "runner/shipped_pictures.h"

namespace kuku {

namespace {

// Makes the run folder when it is made on use, and copies in the program's own pictures
// where the folder lacks them.
bool PrepareRunFolder(const RunFolder& folder, std::string& error) {
  if (!MakeRunFolder(folder, error)) return false;
  const std::filesystem::path shipped = FindShippedPictures();
  return shipped.empty() || CopyMissingPictures(shipped, folder.path, error);
}

int ListChildrenCommand() {
  std::vector<std::string> names;
  std::string error;
  if (!ListChildren(names, error)) {
    ReportFailure(error);
    return kExitBadInput;
  }
  for (const std::string& name : names) std::cout << name << "\n";
  return kExitEnded;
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

int RunCommandLine(int argc, char** argv, const std::vector<HostEntry>& hosts) {
  // Before anything is written: the run folder's pictures, the report, the drill's files.
  IgnoreFileSizeLimitSignal();
  if (argc > 1 && std::string_view(argv[1]) == "report")
    return RunReportCommand(argc - 1, argv + 1);
  if (argc > 1 && std::string_view(argv[1]) == "export")
    return RunExportCommand(argc - 1, argv + 1);
  if (argc > 1 && std::string_view(argv[1]) == "import")
    return RunImportCommand(argc - 1, argv + 1);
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
    case CommandLine::Action::kListChildren:
      return ListChildrenCommand();
    case CommandLine::Action::kRun:
      break;
  }
  if (line.host == nullptr) {
    ReportFailure("this build has no window; run it as: " + RunItAs(argv[0], hosts));
    return kExitBadInput;
  }
  RunFolder folder;
  if (!ChooseRunFolder(line.dir, line.child, folder, error)) {
    ReportFailure(error);
    return kExitBadInput;
  }
  // The command line's language before the environment's.
  const std::optional<Language> chosen = line.language ? line.language : LanguageFromEnvironment();
  // The folder is made and filled only once the host has taken its own input (a script that
  // cannot be read makes nothing).
  const bool today = line.today;
  // With children's folders and none named, the child chooses first, where a child sits.
  std::vector<std::string> children;
  if (line.host->offers_chooser && line.dir.empty() && line.child.empty()) {
    children = ChildrenToChoose();
  }
  return line.host->run(line.arguments, [&folder, &children, chosen, today](Host& host) -> int {
    std::string failure;
    if (!children.empty()) {
      std::string name;
      int code = kExitEnded;
      if (!ChooseChildOnHost(host, children, chosen, name, code)) return code;
      if (!ChooseRunFolder("", name, folder, failure)) {
        ReportFailure(failure);
        return kExitBadInput;
      }
    }
    if (!PrepareRunFolder(folder, failure)) {
      ReportFailure(failure);
      return kExitBadInput;
    }
    return RunOnHost(host, folder.path, chosen, today);
  });
}

}  // namespace kuku
