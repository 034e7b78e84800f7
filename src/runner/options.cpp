#include "runner/options.h"

#include <set>
#include <string_view>

#include "hosts/headless/headless_host.h"
#include "hosts/headless/script_numbers.h"

namespace kuku {

namespace {

// Options that take a value, as "--name VALUE" or "--name=VALUE".
bool TakesValue(std::string_view name) {
  return name == "--script" || name == "--clock" || name == "--date" || name == "--trace" ||
         name == "--dir";
}

bool IsFlag(std::string_view name) {
  return name == "--headless" || name == "--window" || name == "--help" || name == "--version";
}

bool ParseClock(std::string_view text, double& seconds) {
  int64_t nanos = 0;
  if (!ParseSeconds(text, nanos) || nanos >= int64_t{kSecondsPerDay} * kNanosPerSecond) {
    return false;
  }
  seconds = static_cast<double>(nanos) / kNanosPerSecond;
  return true;
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  options = Options{};
  options.clock = kDefaultClockStart;
  options.date = kDefaultDateStart;
  std::set<std::string> seen;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    std::string name(argument);
    std::optional<std::string> value;
    if (const size_t equals = argument.find('=');
        argument.starts_with("--") && equals != std::string_view::npos) {
      name = std::string(argument.substr(0, equals));
      value = std::string(argument.substr(equals + 1));
    }
    if (!TakesValue(name) && !IsFlag(name)) {
      error = argument.starts_with("-") ? "unknown option '" + name + "'"
                                        : "unexpected argument '" + name + "'";
      return false;
    }
    if (IsFlag(name) && value) {
      error = "option '" + name + "' takes no value";
      return false;
    }
    if (name == "--help") {
      options.action = Options::Action::kHelp;
      return true;
    }
    if (name == "--version") {
      options.action = Options::Action::kVersion;
      return true;
    }
    if (!seen.insert(name).second) {
      error = "option '" + name + "' given twice";
      return false;
    }
    if (TakesValue(name) && !value) {
      if (i + 1 >= argc) {
        error = "option '" + name + "' needs a value";
        return false;
      }
      value = argv[++i];
    }
    if (name == "--headless") {
      options.headless = true;
    } else if (name == "--window") {
      options.window = true;
    } else if (name == "--script") {
      options.script = *value;
    } else if (name == "--trace") {
      options.trace = *value;
    } else if (name == "--dir") {
      options.dir = *value;
    } else if (name == "--clock" && !ParseClock(*value, options.clock)) {
      error =
          "option '--clock' needs seconds since midnight, 0 or more and less than 86400, not '" +
          *value + "'";
      return false;
    } else if (name == "--date" && !ParseDate(*value, options.date)) {
      error = "option '--date' needs a day as YYYY-MM-DD, not '" + *value + "'";
      return false;
    }
    if (TakesValue(name) && value->empty()) {
      error = "option '" + name + "' needs a value";
      return false;
    }
  }
  if (options.headless && options.window) {
    error = "options '--headless' and '--window' cannot be used together";
    return false;
  }
  if (options.headless && options.script.empty()) {
    error = "option '--headless' needs '--script FILE'";
    return false;
  }
  for (const char* name : {"--script", "--clock", "--date", "--trace"}) {
    if (!options.headless && seen.count(name) > 0) {
      error = std::string("option '") + name + "' works only with '--headless'";
      return false;
    }
  }
  return true;
}

std::string HelpText(bool has_window) {
  std::string text =
      "Usage: kuku [--window] [--dir DIR]\n"
      "       kuku --headless --script FILE [--clock SECONDS] [--date YYYY-MM-DD]\n"
      "                       [--trace FILE] [--dir DIR]\n"
      "\n"
      "A times-table drill: the tables of 2 to 9, answered with the mouse.\n"
      "\n"
      "  --window          show the drill in a window instead of the full screen\n"
      "                    (F11 switches between them)\n"
      "  --dir DIR         the folder the drill runs in, with its progress file test.dat\n"
      "                    and its pictures (default: the current folder)\n"
      "  --headless        run without a window on a virtual clock, driven by a script\n"
      "  --script FILE     the script of a headless run\n"
      "  --clock SECONDS   the time of day at the start of a headless run, in seconds since\n"
      "                    midnight (default 36000)\n"
      "  --date YYYY-MM-DD the date at the start of a headless run (default 2025-04-07);\n"
      "                    it moves on at midnight of the virtual clock\n"
      "  --trace FILE      write the tones and the end of a headless run, with their times\n"
      "  --help            show this help\n"
      "  --version         show the version\n"
      "\n"
      "A script has one command a line; blank lines and lines beginning with # are skipped:\n"
      "  wait S            let the program run for S seconds\n"
      "  move X Y          move the mouse to the screen pixel (X, Y)\n"
      "  down left|right   press a mouse button;  up left|right  release it\n"
      "  click X Y         move X Y, down left, wait 0.1, up left, wait 0.1\n"
      "  key esc | key C   press Escape, or the key of one printable character C\n"
      "  snap FILE         write the screen as a 640 x 400 PNG picture\n"
      "  text FILE         write the text on the screen\n"
      "\n"
      "Exit codes: 0 the drill was ended, 1 a run-time error, 2 bad input or a file that\n"
      "could not be written, 3 the script ended while the drill still ran.\n";
  if (!has_window) text += "\nThis build has no window: it runs only with --headless.\n";
  return text;
}

}  // namespace kuku
