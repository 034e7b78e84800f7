#include "hosts/sdl/tick_clock.h"

#include <algorithm>

namespace kuku {

void TickClock::Begin(Clock::time_point now, uint64_t most) {
  most_ = std::max<uint64_t>(most, 1);
  if (next_due_ < now) next_due_ = now + kTick;
}

uint64_t TickClock::Passed(Clock::time_point now, bool input_came) {
  // Tick k of the wait falls due at next_due_ + (k - 1) ticks and begins a tick before.
  const Clock::time_point first_begins = next_due_ - kTick;
  uint64_t passed = 0;
  if (input_came && now >= first_begins) {
    passed = std::min<uint64_t>(most_, 1 + static_cast<uint64_t>((now - first_begins) / kTick));
  } else if (now >= next_due_ + kTick * static_cast<int64_t>(most_ - 1)) {
    passed = most_;
  }
  next_due_ += kTick * static_cast<int64_t>(passed);
  return passed;
}

TickClock::Clock::time_point TickClock::WakeBy(bool input_came) const {
  return input_came ? next_due_ - kTick : next_due_ + kTick * static_cast<int64_t>(most_ - 1);
}

}  // namespace kuku
