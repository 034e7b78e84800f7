// The command line: which host, its script, clock and trace, and the folder to run in.
#pragma once

#include <optional>
#include <string>

#include "platform/calendar.h"

namespace kuku {

struct Options {
  enum class Action { kRun, kHelp, kVersion };
  Action action = Action::kRun;
  bool headless = false;
  bool window = false;  // a window instead of the full screen
  std::string script;
  std::string trace;  // empty: no trace
  double clock = 0;   // seconds since midnight at the start
  CalendarDate date;  // the local date at the start
  std::string dir;    // empty: the current folder
};

// On bad input returns false with a message that names the option.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);

// The text of --help.
std::string HelpText(bool has_window);

}  // namespace kuku
