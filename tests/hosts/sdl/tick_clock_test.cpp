// The window host's ticks on a clock of the test's own: when a wait ends and how many ticks
// it passed, with input and without.
#include "hosts/sdl/tick_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace kuku {
namespace {

using Clock = TickClock::Clock;
constexpr Clock::duration kTick = TickClock::kTick;
constexpr Clock::duration kMs = std::chrono::milliseconds(1);

// The first wait starts at t0, so tick n falls due at t0 + n ticks.
class TickClockTest : public ::testing::Test {
 protected:
  Clock::time_point Due(int n) const { return t0 + kTick * n; }

  // Runs a wait from `now` as a host does: looks at each given moment, input or not.
  uint64_t WaitUntil(Clock::time_point now, uint64_t most, Clock::time_point then, bool input) {
    ticks.Begin(now, most);
    return ticks.Passed(then, input);
  }

  const Clock::time_point t0 = Clock::now();
  TickClock ticks;
};

TEST_F(TickClockTest, WithoutInputTheWaitEndsWhenItsLastTickIsDue) {
  ticks.Begin(t0, 1);
  EXPECT_EQ(ticks.WakeBy(false), Due(1));
  EXPECT_EQ(ticks.Passed(Due(1) - kMs, false), 0u);
  EXPECT_EQ(ticks.Passed(Due(1), false), 1u);
  ticks.Begin(Due(1), 30);
  EXPECT_EQ(ticks.WakeBy(false), Due(31));
  EXPECT_EQ(ticks.Passed(Due(20), false), 0u);
  EXPECT_EQ(ticks.Passed(Due(31), false), 30u);
  ticks.Begin(Due(31) + kMs, 1);
  EXPECT_EQ(ticks.WakeBy(false), Due(32));  // the ticks keep to real time
}

TEST_F(TickClockTest, InputEndsTheTickItCameInAtOnce) {
  ticks.Begin(t0, 1);
  ticks.Passed(Due(1), false);
  ticks.Begin(Due(1), 30);
  // Input in the fifth tick's 1/60 s: five ticks passed, the next wait's first tick is the
  // sixth, due at its own time.
  EXPECT_EQ(ticks.Passed(Due(5) + kMs, true), 5u);
  ticks.Begin(Due(5) + 2 * kMs, 1);
  EXPECT_EQ(ticks.WakeBy(false), Due(7));
  EXPECT_EQ(ticks.Passed(Due(7), false), 1u);
}

TEST_F(TickClockTest, AfterATickEndedEarlyTheNextInputWaitsForItsOwnTick) {
  ticks.Begin(t0, 1);
  EXPECT_EQ(ticks.Passed(t0 + 4 * kMs, true), 1u);  // tick 1 ends early
  ticks.Begin(t0 + 5 * kMs, 1);
  // More input within tick 1's time goes to tick 2, which begins when tick 1 was due.
  EXPECT_EQ(ticks.WakeBy(true), Due(1));
  EXPECT_EQ(ticks.Passed(t0 + 9 * kMs, true), 0u);
  EXPECT_EQ(ticks.Passed(Due(1), true), 1u);
}

TEST_F(TickClockTest, SteadyInputStillMakesSixtyTicksASecondEachInItsOwnTime) {
  // Input every 3 ms for a second, looked at as it comes.
  Clock::time_point now = t0;
  uint64_t tick = 0;
  std::vector<uint64_t> tick_of_input;
  while (now < t0 + std::chrono::seconds(1)) {
    const Clock::time_point came = now;
    ticks.Begin(now, 1);
    uint64_t passed = 0;
    while ((passed = ticks.Passed(now, true)) == 0) now = std::max(now + kMs, ticks.WakeBy(true));
    tick += passed;
    const Clock::time_point due = Due(static_cast<int>(tick));
    // The tick ended within its own 1/60 s, and the input came in it or in the one before.
    ASSERT_LE(due - kTick, now) << tick;
    ASSERT_LE(now, due) << tick;
    ASSERT_LE(due - 2 * kTick, came) << tick;
    now += 3 * kMs;
  }
  EXPECT_GE(tick, 60u);
  EXPECT_LE(tick, 61u);
}

TEST_F(TickClockTest, ALateWaitStartsTheCountAfresh) {
  ticks.Begin(t0, 1);
  ticks.Passed(Due(1), false);
  const Clock::time_point late = Due(1) + std::chrono::milliseconds(250);
  ticks.Begin(late, 10);
  EXPECT_EQ(ticks.WakeBy(false), late + kTick * 10);
  EXPECT_EQ(ticks.Passed(late + kMs, false), 0u);
  EXPECT_EQ(ticks.Passed(late + kTick * 10, false), 10u);
}

}  // namespace
}  // namespace kuku
