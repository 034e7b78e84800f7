/*
 * Runs the program on a clock that moves only when the program waits for ticks. Each wait advances
 * ticks_ and applies the script commands that have come due; time of day, date and trace times all
 * derive from that one counter. Failures to write end the run by a thrown ProgramEnd or, at the
 * end, through the exit code.
 */
#include "hosts/headless/headless_host.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

#include "hosts/headless/snapshot.h"
#include "platform/runtime_error.h"

namespace kuku {

HeadlessHost::HeadlessHost(Script script, double clock_start, Trace& trace, CalendarDate date_start)
    : script_(std::move(script)),
      clock_start_(clock_start),
      trace_(trace),
      date_start_(date_start) {}

uint64_t HeadlessHost::AwaitTicks(const ScreenView& view, uint64_t most,
                                  std::vector<InputEvent>& arrived) {
  // This test also guards the subtraction below: past it at least one tick is left, so the
  // unsigned difference cannot wrap and the clamp has a valid range.
  if (ticks_ >= script_.end_tick) {
    std::cerr << "script ended" << std::endl;
    throw ProgramEnd{kExitScriptEnded};
  }
  // Nothing happens before the next command or the script's end.
  uint64_t until = ticks_ + std::clamp<uint64_t>(most, 1, script_.end_tick - ticks_);
  // At tick 100 with 60 allowed and a command at 130, the clock stops at 130 and 30 is returned. A
  // first command at tick 0 makes the first call return 0.
  if (next_ < script_.commands.size()) until = std::min(until, script_.commands[next_].tick);
  const uint64_t passed = until - ticks_;
  ticks_ = until;
  const size_t first_input = arrived.size();
  for (; next_ < script_.commands.size() && script_.commands[next_].tick <= ticks_; ++next_) {
    const ScriptCommand& command = script_.commands[next_];
    std::string error;
    switch (command.kind) {
      case ScriptCommand::Kind::kInput:
        arrived.push_back(command.input);
        // Here continue moves on to the next command, while break leaves the switch for the
        // failure code below it.
        continue;
      case ScriptCommand::Kind::kSnap:
        if (WriteSnapshot(view, command.file, error)) continue;
        break;
      case ScriptCommand::Kind::kText:
        if (WriteTextDump(view, command.file, error)) continue;
        break;
    }
    // Takes back the input this call had added before the failing command.
    arrived.resize(first_input);
    std::cerr << script_.name << ":" << command.line << ": " << error << std::endl;
    throw ProgramEnd{kExitBadInput};
  }
  return passed;
}

double HeadlessHost::TimeOfDay() const {
  const double now = clock_start_ + static_cast<double>(ticks_) / kTicksPerSecond;
  return std::fmod(now, static_cast<double>(kSecondsPerDay));
}

CalendarDate HeadlessHost::Today() const {
  const double now = clock_start_ + static_cast<double>(ticks_) / kTicksPerSecond;
  // Uses the time before it is wrapped at midnight: a start at 86399 plus 2 seconds gives 86401,
  // one day on, while TimeOfDay gives 1.
  return AddDays(date_start_, static_cast<int>(std::floor(now / kSecondsPerDay)));
}

void HeadlessHost::Tone(int hz, int duration) {
  TraceEvent("tone " + std::to_string(hz) + " " + std::to_string(duration));
  // Thrown here and not in TraceEvent, which the ending also uses and which must return there.
  if (trace_failed_) throw ProgramEnd{kExitBadInput};
}

void HeadlessHost::Ended(int exit_code) {
  // The program and Finish may both report the end; only the first is traced.
  if (ended_) return;
  ended_ = true;
  TraceEvent("exit " + std::to_string(exit_code));
}

int HeadlessHost::Finish(int exit_code) {
  Ended(exit_code);
  return trace_failed_ ? kExitBadInput : exit_code;
}

void HeadlessHost::TraceEvent(const std::string& event) {
  if (trace_failed_) return;
  std::string error;
  if (!trace_.Write(ticks_, event, error)) {
    trace_failed_ = true;
    std::cerr << "kuku: " << error << std::endl;
  }
}

}  // namespace kuku
