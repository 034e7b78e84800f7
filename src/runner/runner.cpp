#include "runner/runner.h"

#include <exception>
#include <filesystem>
#include <iostream>

#include "app/program.h"
#include "hosts/headless/headless_host.h"
#include "hosts/headless/script.h"
#include "hosts/headless/trace.h"
#include "platform/machine.h"
#include "platform/runtime_error.h"
#include "runner/options.h"

namespace kuku {

namespace {

constexpr int kExitFailure = 1;

int Fail(const std::string& message, int exit_code = kExitBadInput) {
  std::cerr << "kuku: " << message << std::endl;
  return exit_code;
}

// The program on a host. Whatever escapes the program still ends the run with a code.
int RunOnHost(Host& host, const std::filesystem::path& folder) {
  Machine machine(host, folder);
  try {
    return RunProgram(machine);
  } catch (const ProgramEnd& end) {
    return end.exit_code;
  } catch (const RuntimeError& error) {
    std::cerr << error.what() << std::endl;
    return kExitFailure;
  } catch (const std::exception& error) {
    return Fail(error.what(), kExitFailure);
  }
}

int RunHeadless(const Options& options, const std::filesystem::path& folder) {
  Script script;
  std::string error;
  if (!ReadScript(options.script, script, error)) {
    // Named by the script and its line, as a compiler names a source line.
    std::cerr << error << std::endl;
    return kExitBadInput;
  }
  Trace trace;
  if (!options.trace.empty() && !trace.Open(options.trace, error)) return Fail(error);
  HeadlessHost host(std::move(script), options.clock, trace, options.date);
  return host.Finish(RunOnHost(host, folder));
}

int RunWindow(const Options& options, const std::filesystem::path& folder,
              WindowHostFactory window) {
  WindowOptions window_options;
  window_options.full_screen = !options.window;
  std::string error;
  std::unique_ptr<Host> host = window(window_options, error);
  if (host == nullptr) return Fail(error, kExitFailure);
  return RunOnHost(*host, folder);
}

}  // namespace

int RunCommandLine(int argc, char** argv, WindowHostFactory window) {
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) {
    return Fail(error + " (kuku --help lists the options)");
  }
  switch (options.action) {
    case Options::Action::kHelp:
      std::cout << HelpText(window != nullptr);
      return 0;
    case Options::Action::kVersion:
      std::cout << "kuku " << KUKU_VERSION << "\n";
      return 0;
    case Options::Action::kRun:
      break;
  }
  if (!options.headless && window == nullptr) {
    return Fail("this build has no window; run it as: kuku-headless --headless --script FILE");
  }
  std::filesystem::path folder = ".";
  if (!options.dir.empty()) {
    std::error_code ignored;
    if (!std::filesystem::is_directory(options.dir, ignored)) {
      return Fail("--dir '" + options.dir + "' is not an existing folder");
    }
    folder = options.dir;
  }
  return options.headless ? RunHeadless(options, folder) : RunWindow(options, folder, window);
}

}  // namespace kuku
