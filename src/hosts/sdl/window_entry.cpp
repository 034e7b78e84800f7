// The window host's options, and the run of the program in its window.
#include <cstdlib>
#include <string>

#include "hosts/sdl/window_host.h"
#include "platform/runtime_error.h"

namespace kuku {

// Turns the command line and environment into window options, and gives the runner an entry whose
// callback runs the program in a window. The callback looks for a display, opens the host, then
// hands it to the program; a failure in either of the first two steps is reported and ends the
// run.
WindowOptions WindowOptionsFrom(const HostArguments& arguments) {
  WindowOptions options;
  options.full_screen = !arguments.Has("--window");
  const char* remembered = std::getenv("KUKU_ABSOLUTE_POINTER");
  // Only the exact value "1" counts: "0", "true" or an empty value changes nothing.
  options.absolute_pointer = arguments.Has("--absolute-pointer") ||
                             (remembered != nullptr && remembered == std::string("1"));
  return options;
}

std::string MissingDisplay(const char* video_driver, const char* x_display,
                           const char* wayland_display) {
  // A variable set to an empty string counts as unset.
  const auto given = [](const char* value) { return value != nullptr && value[0] != '\0'; };
  if (given(video_driver) || given(x_display) || given(wayland_display)) return {};
  return "no display: start kuku from the desktop, or run it with --headless";
}

HostEntry WindowHostEntry() {
  HostEntry entry;
  entry.name = "window";
  entry.options = {
      HostOption::Flag("--window", {"show the drill in a window instead of the full screen",
                                    "(F11 switches between them)"}),
      HostOption::Flag("--absolute-pointer",
                       {"follow the pointer's position instead of capturing the mouse,",
                        "for tablets and remote desktops (KUKU_ABSOLUTE_POINTER=1 in the",
                        "environment does the same)"}),
  };
  entry.offers_chooser = true;
  entry.run = [](const HostArguments& arguments, const ProgramRunner& program) -> int {
    std::string error = MissingDisplay(std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"),
                                       std::getenv("WAYLAND_DISPLAY"));
    if (!error.empty()) {
      ReportFailure(error);
      return int{kExitBadInput};
    }
    int failure_code = kExitFailure;
    std::unique_ptr<Host> host = MakeWindowHost(WindowOptionsFrom(arguments), error, failure_code);
    if (host == nullptr) {
      ReportFailure(error);
      // This is kExitBadInput when SDL fell back on a driver that shows nothing, otherwise
      // kExitFailure.
      return failure_code;
    }
    // The host is borrowed: it is destroyed, closing the window, only after the program has
    // returned.
    return program(*host);
  };
  return entry;
}

}  // namespace kuku
