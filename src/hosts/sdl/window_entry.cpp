// The window host's options, and the run of the program in its window.
#include "hosts/sdl/window_host.h"
#include "platform/runtime_error.h"

namespace kuku {

WindowOptions WindowOptionsFrom(const HostArguments& arguments) {
  WindowOptions options;
  options.full_screen = !arguments.Has("--window");
  return options;
}

HostEntry WindowHostEntry() {
  HostEntry entry;
  entry.name = "window";
  entry.options = {
      HostOption::Flag("--window", {"show the drill in a window instead of the full screen",
                                    "(F11 switches between them)"}),
  };
  entry.run = [](const HostArguments& arguments, const ProgramRunner& program) -> int {
    std::string error;
    std::unique_ptr<Host> host = MakeWindowHost(WindowOptionsFrom(arguments), error);
    if (host == nullptr) {
      ReportFailure(error);
      return kExitFailure;
    }
    return program(*host);
  };
  return entry;
}

}  // namespace kuku
