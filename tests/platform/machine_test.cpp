#include "platform/machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

#include "support/test_support.h"

namespace kuku {
namespace {

using testing::Down;
using testing::FakeHost;
using testing::Key;
using testing::Up;

class MachineTest : public ::testing::Test {
 protected:
  FakeHost host;
  Machine machine{host, "."};
};

TEST_F(MachineTest, AWaitWithoutKeysLastsItsWholeSeconds) {
  machine.Wait(3);
  EXPECT_EQ(machine.Ticks(), 180u);
  EXPECT_EQ(machine.Ticks(), 180u);
  machine.Wait(1);
  EXPECT_EQ(machine.Ticks(), 240u);
  machine.Wait(0);
  machine.Wait(-2);
  EXPECT_EQ(machine.Ticks(), 240u);
}

TEST_F(MachineTest, AKeyEndsAWaitAndStaysInTheBuffer) {
  host.At(50, Key('a'));
  host.At(51, Key(kKeyEscape));
  machine.Wait(3);
  EXPECT_EQ(machine.Ticks(), 50u);
  EXPECT_EQ(machine.ReadKey(), 'a');
  EXPECT_EQ(machine.ReadKey(), kNoKey);

  machine.Wait(2);  // ended at once by the second key
  EXPECT_EQ(machine.Ticks(), 51u);
  EXPECT_EQ(machine.ReadKey(), kKeyEscape);
  EXPECT_EQ(machine.ReadKey(), kNoKey);
}

TEST_F(MachineTest, OnlyAKeyPressedDuringTheWaitEndsIt) {
  host.At(1, Key('x'));
  machine.AwaitTick();
  machine.Wait(1);
  EXPECT_EQ(machine.Ticks(), 61u);
  EXPECT_EQ(machine.ReadKey(), 'x');
}

TEST_F(MachineTest, MouseInputDoesNotEndAWaitButReachesTheDriver) {
  machine.mouse.Install();
  host.At(10, Down());
  host.At(20, testing::MoveTo(100, 120));
  host.At(30, Up(MouseButton::kRight));
  host.At(40, Down(MouseButton::kRight));
  machine.Wait(3);
  EXPECT_EQ(machine.Ticks(), 180u);
  EXPECT_EQ(machine.mouse.Position(), (Point{100, 120}));
  EXPECT_EQ(machine.mouse.ReadButtons(), 3);
  EXPECT_EQ(machine.ReadKey(), kNoKey);
}

// Blinking text is shown for 30 ticks, then hidden for 30; each change of phase is a new
// frame for the host, even while nothing else changes. Other text never needs a new frame.
TEST(MachineBlinkTest, EachPhaseChangeIsPresentedAtItsTick) {
  struct Case {
    int colour;
    std::vector<uint64_t> ticks;  // of the frames presented during a wait of 3 seconds
  };
  const std::vector<uint64_t> kEvery30 = {0, 30, 60, 90, 120, 150};
  for (const Case& c :
       {Case{30, kEvery30}, Case{22, kEvery30}, Case{16, kEvery30}, Case{15, {0}}, Case{7, {0}}}) {
    FakeHost host;
    Machine machine(host, ".");
    machine.text.SetColour(c.colour);
    machine.text.Print("きまったら", false);
    machine.Wait(3);
    EXPECT_EQ(machine.Ticks(), 180u);
    std::vector<uint64_t> ticks;
    std::vector<bool> shown;
    for (const FakeHost::Presented& frame : host.presented) {
      ticks.push_back(frame.tick);
      shown.push_back(frame.blink_shown);
    }
    EXPECT_EQ(ticks, c.ticks) << "colour " << c.colour;
    // Shown first, then hidden and shown in turn.
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], i % 2 == 0) << i;
  }
}

// Records how many ticks the machine lets the host pass at each call.
class StepHost : public FakeHost {
 public:
  uint64_t AwaitTicks(const ScreenView& view, uint64_t most,
                      std::vector<InputEvent>& arrived) override {
    allowed.push_back(most);
    return FakeHost::AwaitTicks(view, most, arrived);
  }
  std::vector<uint64_t> allowed;
};

TEST(MachineStepTest, AWaitIsPassedAtOnceWhenNothingIsPendingAndStopsAtAKey) {
  StepHost host;
  Machine machine(host, ".");
  host.At(100, Key('a'));
  machine.Wait(3);
  EXPECT_EQ(host.ticks(), 100u);
  // The first tick after the program ran, then the rest of the wait; the key ends it.
  EXPECT_EQ(host.allowed, (std::vector<uint64_t>{1, 179}));
  // The program did nothing since: the whole next wait at once.
  host.allowed.clear();
  machine.Wait(1);
  EXPECT_EQ(host.ticks(), 160u);
  EXPECT_EQ(host.allowed, (std::vector<uint64_t>{60}));
}

TEST(MachineStepTest, BlinkingTextBoundsTheStepAtEachToggle) {
  StepHost host;
  Machine machine(host, ".");
  machine.text.SetColour(6 + 16);
  machine.text.Print("blink", true);
  machine.Wait(2);
  EXPECT_EQ(host.allowed, (std::vector<uint64_t>{1, 29, 30, 30, 30}));
  std::vector<uint64_t> presented;
  for (const FakeHost::Presented& frame : host.presented) presented.push_back(frame.tick);
  EXPECT_EQ(presented, (std::vector<uint64_t>{0, 30, 60, 90}));  // the text, then its toggles
}

// A host that turns blinking text by itself passes the blinks too, told what to turn and
// when: the text's box in both phases as the whole frame shows them (the cursor over it).
TEST(MachineStepTest, AHostThatShowsBlinkingPassesTheBlinks) {
  class BlinkingHost : public StepHost {
   public:
    bool ShowsBlinking() const override { return true; }
    uint64_t AwaitTicks(const ScreenView& view, uint64_t most,
                        std::vector<InputEvent>& arrived) override {
      view.Blinking(blinking.emplace_back());
      for (const bool visible : {true, false}) {
        auto& whole = visible ? shown : hidden;
        whole.emplace_back(static_cast<size_t>(kScreenWidth) * kScreenHeight);
        view.Compose(whole.back().data(), visible);
      }
      return StepHost::AwaitTicks(view, most, arrived);
    }
    std::vector<BlinkingText> blinking;
    std::vector<std::vector<uint32_t>> shown, hidden;  // the whole frame at each call
  };
  BlinkingHost host;
  Machine machine(host, ".");
  machine.mouse.Install();
  machine.mouse.ShowCursor(1);  // at (319, 199), over the text
  machine.text.Locate(13, 39);
  machine.text.SetColour(6 + 16);
  machine.text.Print("blink", true);
  host.At(45, Key('a'));
  machine.Wait(2);  // ended by the key, in the hidden phase
  machine.Wait(1);
  EXPECT_EQ(host.allowed, (std::vector<uint64_t>{1, 119, 60}));
  EXPECT_EQ(host.ticks(), 105u);
  std::vector<uint64_t> presented;
  for (const FakeHost::Presented& frame : host.presented) presented.push_back(frame.tick);
  // The host turns the text; woken in the other phase, the program shows it as it is.
  EXPECT_EQ(presented, (std::vector<uint64_t>{0, 45}));
  const struct {
    uint64_t first_turn;
    bool visible;
  } kExpected[] = {{30, true}, {29, true}, {15, false}};
  ASSERT_EQ(host.blinking.size(), 3u);
  for (size_t call = 0; call < 3; ++call) {
    const BlinkingText& b = host.blinking[call];
    EXPECT_EQ(b.box, (PixelBox{304, 192, 344, 208})) << call;
    EXPECT_EQ(b.first_turn, kExpected[call].first_turn) << call;
    EXPECT_EQ(b.visible, kExpected[call].visible) << call;
    EXPECT_EQ(b.half_period, 30u);
    for (const bool visible : {true, false}) {
      const auto& whole = visible ? host.shown[call] : host.hidden[call];
      const auto& phase = visible ? b.shown : b.hidden;
      ASSERT_EQ(phase.size(), 40u * 16u);
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 40; ++x) {
          ASSERT_EQ(phase[static_cast<size_t>(y * 40 + x)],
                    whole[static_cast<size_t>((192 + y) * kScreenWidth + 304 + x)])
              << "call " << call << " visible " << visible << " at " << x << ", " << y;
        }
      }
    }
    EXPECT_NE(b.shown, b.hidden);
  }
}

TEST(MachineStepTest, AnythingTheProgramDidOrSawMakesTheNextStepOneTick) {
  const std::function<void(Machine&)> actions[] = {
      [](Machine& m) { m.screen.Line(1, 1, 9, 9, 4); },
      [](Machine& m) { m.text.Print("a", false); },
      [](Machine& m) { m.Tone(440, 2); },
      [](Machine& m) { (void)m.Timer(); },
      [](Machine& m) { (void)m.random.Next(); },
      [](Machine& m) { m.mouse.SetRange(0, 0, 639, 399); },
      [](Machine& m) { m.mouse.ShowCursor(1); },
  };
  for (size_t i = 0; i < std::size(actions); ++i) {
    StepHost host;
    Machine machine(host, ".");
    machine.mouse.Install();
    machine.AwaitTick();
    machine.AwaitTick();
    actions[i](machine);
    machine.AwaitTick();
    machine.AwaitTick();
    ASSERT_EQ(host.allowed.size(), 4u) << i;
    EXPECT_GT(host.allowed[1], 1000u) << i;
    EXPECT_EQ(host.allowed[2], 1u) << i;
    EXPECT_GT(host.allowed[3], 1000u) << i;
  }
}

TEST(MachineStepTest, AHeldButtonOrAKeyTakenMakesEachStepOneTick) {
  StepHost host;
  Machine machine(host, ".");
  machine.mouse.Install();
  host.At(1, Down());
  host.At(5, Up());
  host.At(6, Key('k'));
  for (int i = 0; i < 6; ++i) machine.AwaitTick();
  // Held from tick 1 to tick 5; the key comes during the step after the release.
  ASSERT_EQ(host.allowed.size(), 6u);
  EXPECT_EQ(host.allowed, (std::vector<uint64_t>{1, 1, 1, 1, 1, host.allowed[5]}));
  EXPECT_GT(host.allowed[5], 1000u);
  EXPECT_EQ(host.ticks(), 6u);
  EXPECT_EQ(machine.ReadKey(), 'k');
  machine.AwaitTick();
  machine.AwaitTick();
  EXPECT_EQ(host.allowed.size(), 8u);
  EXPECT_EQ(host.allowed[6], 1u);
  EXPECT_GT(host.allowed[7], 1000u);
  EXPECT_EQ(machine.ReadKey(), kNoKey);
}

TEST_F(MachineTest, TheTimerCountsHundredthsOfASecond) {
  // 36000 + ticks / 60, cut to hundredths: 100 / 60 hundredths a tick.
  for (uint64_t tick = 0; tick <= 3600; ++tick) {
    const int64_t hundredths = 3600000 + static_cast<int64_t>(tick) * 100 / 60;
    ASSERT_EQ(machine.Timer(), static_cast<float>(hundredths / 100.0)) << "tick " << tick;
    machine.AwaitTick();
  }
}

TEST(MachineTimerTest, TheTimerIsTheTimeOfDayCutToHundredths) {
  struct Case {
    double time_of_day;
    float timer;
  };
  const Case cases[] = {
      {0.0, 0.0f},
      {0.009, 0.0f},
      {45296.789, 45296.78f},
      {86399.999, 86399.99f},
      {7.5, 7.5f},
      // Within the allowance of the last hundredth of the day: still before midnight.
      {86399.999999999, 86399.99f},
      {std::nextafter(86400.0, 0.0), 86399.99f}};
  for (const Case& c : cases) {
    FakeHost host;
    host.set_time_of_day(c.time_of_day);
    const Machine machine(host, ".");
    EXPECT_EQ(machine.Timer(), c.timer) << c.time_of_day;
  }
}

// A clock that moves on by a step at every reading, so that midnight can fall between the
// readings of the time and of the date.
class SteppingClockHost : public FakeHost {
 public:
  SteppingClockHost(double first_reading, double step) : now_(first_reading), step_(step) {}
  double TimeOfDay() const override {
    const double t = std::fmod(now_, 86400.0);
    now_ += step_;
    return t;
  }
  CalendarDate Today() const override {
    const double t = now_;
    now_ += step_;
    return AddDays({2025, 4, 7}, static_cast<int>(std::floor(t / 86400.0)));
  }

 private:
  mutable double now_;
  double step_;
};

TEST(MachineNowTest, TheDateGoesWithTheTimeEvenWhenMidnightFallsBetweenTheReadings) {
  struct Case {
    double first_reading;
    CalendarDate date;
    float seconds;
  };
  const Case cases[] = {
      {36000.0, {2025, 4, 7}, 36002.0f},  // the day through
      {86397.0, {2025, 4, 7}, 86399.0f},  // all three readings before midnight
      {86399.0, {2025, 4, 8}, 1.0f},      // the date read at midnight, the time after it
      {86398.0, {2025, 4, 8}, 0.0f},      // the last reading at midnight itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first_reading);
    SteppingClockHost host(c.first_reading, 1.0);
    const Machine machine(host, ".");
    const LocalTime now = machine.Now();
    EXPECT_EQ(now.date, c.date);
    EXPECT_EQ(now.seconds, c.seconds);
  }
}

TEST(TimerSeconds, NearestSecondHalfToEven) {
  struct Case {
    double time;
    int32_t seconds;
  };
  for (const Case& c : {Case{36000.49, 36000}, Case{36000.5, 36000}, Case{36001.5, 36002},
                        Case{36000.51, 36001}, Case{86399.5, 86400}, Case{0.25, 0}}) {
    FakeHost host;
    host.set_time_of_day(c.time);
    const Machine machine(host, ".");
    EXPECT_EQ(TimerSeconds(machine), c.seconds) << c.time;
  }
}

// The frame a host takes from the machine, at a tick or between two (as the page does before a
// step on the files), is the whole composed picture; its box and text flag say what changed.
TEST_F(MachineTest, TheFrameAHostTakesIsThePictureAsComposedWhole) {
  std::vector<uint32_t> whole(static_cast<size_t>(kScreenWidth) * kScreenHeight);
  std::vector<uint32_t> before;
  auto take = [&](const char* when, bool text_changed) {
    const FrameUpdate update = machine.UpdateFrame();
    machine.Compose(whole.data(), machine.BlinkVisible());
    ASSERT_TRUE(std::equal(whole.begin(), whole.end(), update.rgb)) << when;
    EXPECT_EQ(update.changed,
              before.empty() ? kWholeScreen : ChangedBox(before.data(), whole.data()))
        << when;
    EXPECT_EQ(update.text_changed, text_changed) << when;
    before = whole;
  };
  PrintAt(machine.text, 3, 2, 6 + kBlink, "DATA CLEAR");
  machine.AwaitTick();
  take("the first frame", true);
  take("again at once", false);
  machine.screen.FilledBox(10, 200, 90, 260, 4);
  take("between two ticks", false);
  machine.AwaitTick();
  take("at the next tick", false);
  while (machine.BlinkVisible()) machine.AwaitTick();
  take("the blinking text hidden", false);
  machine.text.Locate(10, 1);
  machine.text.Print("おしいね", false);
  machine.screen.Line(0, 399, 639, 0, 2);
  take("a text and a line, between ticks", true);
  machine.AwaitTick();
  take("and at the next tick", false);
}

}  // namespace
}  // namespace kuku
