// Real time in ticks of 1/60 s for a host that sleeps through the quiet ones: when a wait for
// ticks ends, and how many ticks it passed. Input ends the tick in progress at once, so the
// frame that shows it need not wait for the tick's end; but a tick never comes before the one
// before it was due, so however the input comes there are 60 ticks a second, and each input
// goes to the tick in whose 1/60 s it came, or, after a tick ended early, to the next one.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/host.h"

namespace kuku {

class TickClock {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kTick = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1.0 / kTicksPerSecond));

  // A wait for at most `most` ticks (1 or more) from `now`. When the tick due is already
  // past, the count starts afresh a tick from now instead of hurrying through the ones missed.
  void Begin(Clock::time_point now, uint64_t most);
  // The ticks passed by `now`, or 0 while the wait goes on.
  uint64_t Passed(Clock::time_point now, bool input_came);
  // The latest time to look again: the last tick's, or with input, the first one's start.
  Clock::time_point WakeBy(bool input_came) const;

 private:
  Clock::time_point next_due_{};  // when the next tick falls due
  uint64_t most_ = 1;
};

}  // namespace kuku
