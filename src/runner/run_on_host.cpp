#include "runner/run_on_host.h"

#include <csignal>
#include <exception>

#include "app/program.h"
#include "platform/machine.h"
#include "platform/plain_io.h"
#include "platform/runtime_error.h"
#include "runner/language_choice.h"

namespace kuku {

// RunProgram turns the program's end and its run-time errors into exit codes; anything else
// that escapes it (a fault of the program itself) still ends the run with one.
int RunOnHost(Host& host, const std::filesystem::path& folder, std::optional<Language> chosen,
              bool today_first) {
  IgnoreFileSizeLimitSignal();
  Machine machine(host, folder);
  machine.language = SpokenLanguage(folder, chosen);
  try {
    return RunProgram(machine, today_first);
  } catch (const std::exception& error) {
    ReportFailure(error.what());
    return kExitFailure;
  }
}

void IgnoreFileSizeLimitSignal() {
  std::signal(SIGXFSZ, SIG_IGN);
}

void ReportFailure(const std::string& message) {
  WriteLine(stderr, "kuku: " + message);
}

}  // namespace kuku
