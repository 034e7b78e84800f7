// The headless host: a virtual clock that moves by ticks of 1/60 s as the program waits for
// them, input from a script, snapshots and text dumps, and a trace. A whole session runs in
// a fraction of a second and always the same way.
#pragma once

#include <cstdint>
#include <string>

#include "hosts/headless/script.h"
#include "hosts/headless/trace.h"
#include "platform/host.h"
#include "platform/runtime_error.h"

namespace kuku {

inline constexpr double kDefaultClockStart = 36000.0;
inline constexpr CalendarDate kDefaultDateStart{2025, 4, 7};

class HeadlessHost : public Host {
 public:
  // clock_start: the time of day at the start, 0 <= clock_start < 86400; date_start: the
  // local date then, a valid day. The trace may be one that traces nothing.
  HeadlessHost(Script script, double clock_start, Trace& trace,
               CalendarDate date_start = kDefaultDateStart);

  // Passes as many ticks as allowed up to the next one with a command, or the script's end,
  // and applies the commands due at that tick: snapshots and text dumps first, from the
  // screen as it is, then the input, in script order. Throws ProgramEnd: 3 when the script
  // is used up, 2 when a file cannot be written.
  uint64_t AwaitTicks(const ScreenView& view, uint64_t most,
                      std::vector<InputEvent>& arrived) override;
  double TimeOfDay() const override;
  // The start date, one day on at each midnight the virtual clock passes.
  CalendarDate Today() const override;
  // Nothing is shown: frames are composed only for snapshots.
  void Present(const ScreenView&) override {}
  void Tone(int hz, int duration) override;
  void Ended(int exit_code) override;

  // Traces the end if the program did not, and gives the process's exit code: the
  // program's, or 2 when the trace could not be written.
  int Finish(int exit_code);

  uint64_t ticks() const { return ticks_; }  // for the tests

 private:
  // Writes a trace line; a trace that cannot be written is reported once.
  void TraceEvent(const std::string& event);

  Script script_;
  size_t next_ = 0;  // the first command not yet applied
  double clock_start_;
  Trace& trace_;
  CalendarDate date_start_;
  uint64_t ticks_ = 0;
  bool ended_ = false;
  bool trace_failed_ = false;
};

}  // namespace kuku
