/*
 * Describes the headless host to the runner and starts its runs. HeadlessHostEntry hands over the
 * options, their help and two check functions, with RunHeadless as the function to run. The checks
 * and RunHeadless use the same parsers: a check keeps only the verdict, and RunHeadless parses
 * again for the value.
 */
#include "hosts/headless/headless_entry.h"

#include <iostream>

#include "hosts/headless/headless_host.h"
#include "hosts/headless/script.h"
#include "hosts/headless/script_numbers.h"
#include "hosts/headless/trace.h"
#include "platform/calendar.h"

namespace kuku {

namespace {

// An empty text means the value is accepted; otherwise the text is the message. The limits it
// words are those ParseClock applies, so the two must change together.
std::string CheckClock(const std::string& value) {
  double seconds = 0;
  if (ParseClock(value, seconds)) return "";
  return "option '--clock' needs seconds since midnight, 0 or more and less than 86400, not '" +
         value + "'";
}

std::string CheckDate(const std::string& value) {
  CalendarDate date;
  if (ParseDate(value, date)) return "";
  return "option '--date' needs a day as YYYY-MM-DD, not '" + value + "'";
}

// The script is read first, so a bad one ends the run before the trace file is opened or the
// program starts.
int RunHeadless(const HostArguments& arguments, const ProgramRunner& program) {
  Script script;
  std::string error;
  if (!ReadScript(arguments.Value("--script"), script, error)) {
    // Named by the script and its line, as a compiler names a source line.
    std::cerr << error << std::endl;
    return kExitBadInput;
  }
  double clock = kDefaultClockStart;
  // The result is not looked at: on a refused value ParseClock leaves the clock at its default.
  if (arguments.Has("--clock")) ParseClock(arguments.Value("--clock"), clock);
  CalendarDate date = kDefaultDateStart;
  if (arguments.Has("--date")) ParseDate(arguments.Value("--date"), date);
  Trace trace;
  if (arguments.Has("--trace") && !trace.Open(arguments.Value("--trace"), error)) {
    ReportFailure(error);
    return kExitBadInput;
  }
  // The host keeps a reference to the trace, so the trace is declared before it and outlives it.
  HeadlessHost host(std::move(script), clock, trace, date);
  // The program runs to its end first; Finish then turns its exit code into the process's, which
  // is 2 if the trace could not be written.
  return host.Finish(program(host));
}

}  // namespace

bool ParseClock(std::string_view text, double& seconds) {
  int64_t nanos = 0;
  // Compared in whole nanoseconds, before any rounding to double: 86399.999999999 passes and 86400
  // does not.
  if (!ParseSeconds(text, nanos) || nanos >= int64_t{kSecondsPerDay} * kNanosPerSecond) {
    return false;
  }
  seconds = static_cast<double>(nanos) / kNanosPerSecond;
  return true;
}

HostEntry HeadlessHostEntry() {
  HostEntry entry;
  entry.name = "headless";
  entry.flag = "--headless";
  entry.flag_help = {"run without a window on a virtual clock, driven by a script"};
  // The defaults in these help lines are typed out, so they must follow kDefaultClockStart and
  // kDefaultDateStart by hand.
  entry.options = {
      HostOption::WithValue("--script", "FILE", {"the script of a headless run"}).Required(),
      HostOption::WithValue("--clock", "SECONDS",
                            {"the time of day at the start of a headless run, in seconds since",
                             "midnight (default 36000)"})
          .Checked(CheckClock),
      HostOption::WithValue("--date", "YYYY-MM-DD",
                            {"the date at the start of a headless run (default 2025-04-07);",
                             "it moves on at midnight of the virtual clock"})
          .Checked(CheckDate),
      HostOption::WithValue("--trace", "FILE",
                            {"write the tones and the end of a headless run, with their times"}),
  };
  entry.notes = {
      "A script has one command a line; blank lines and lines beginning with # are skipped:",
      "  wait S            let the program run for S seconds",
      "  move X Y          move the mouse to the screen pixel (X, Y)",
      "  down left|right   press a mouse button;  up left|right  release it",
      "  click X Y         move X Y, down left, wait 0.1, up left, wait 0.1",
      "  key NAME | key C  press a named key, or the key of one printable character C;",
      "                    NAME: " + ScriptKeyWords(),
      "  motion DX DY      move the mouse by DX, DY counts, as a captured mouse reports",
      "                    them (the driver speeds up a tick's motion of more than 9)",
      "  snap FILE         write the screen as a 640 x 400 PNG picture",
      "  text FILE         write the text on the screen",
  };
  entry.run = RunHeadless;
  return entry;
}

}  // namespace kuku
