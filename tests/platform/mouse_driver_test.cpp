/*
 * Feeds a mouse driver raw presses, releases and motion counts and checks what the program can
 * read back. Input and position changes only collect until Tick applies them, so the tests go in
 * the order input, Tick, reading, and some read before the Tick to show that nothing has moved
 * yet. Remove and Install between cases bring back the default settings, though the pressed state
 * of the buttons outlives them. The last two tests go through a Machine with a fake host, where
 * reading the buttons is itself what lets ticks pass.
 */
#include "platform/mouse_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "platform/machine.h"
#include "platform/mouse.h"
#include "support/test_support.h"

namespace kuku {
namespace {

using testing::Down;
using testing::FakeHost;
using testing::Up;

// Each test starts with a freshly installed driver that has not ticked yet: position (319, 199),
// full-screen range, no acceleration and no auto-repeat.
class MouseDriverTest : public ::testing::Test {
 protected:
  void SetUp() override { mouse.Install(); }

  // The left button's readings over the next `ticks` ticks, one reading per tick.
  std::vector<bool> LeftReadings(int ticks) {
    // The tick comes before the reading, so element 0 is the state after the first tick. A press
    // made just before the call therefore already shows in element 0.
    std::vector<bool> readings;
    for (int i = 0; i < ticks; ++i) {
      mouse.Tick();
      // The reading is a bit mask: 2 is the left button, 1 the right, 3 both.
      readings.push_back(mouse.ReadButtons() & 2);
    }
    return readings;
  }

  MouseDriver mouse;
};

TEST_F(MouseDriverTest, InstallRestoresTheDefaults) {
  // SetUp has already installed the driver, and Install leaves a running driver as it is. Without
  // this Remove the defaults would not be set anew.
  mouse.Remove();
  mouse.Install();
  EXPECT_TRUE(mouse.Running());
  EXPECT_EQ(mouse.Position(), (Point{319, 199}));
  EXPECT_FALSE(mouse.CursorShown());
  EXPECT_EQ(mouse.CursorColour(), 15);
  EXPECT_EQ(mouse.Shape().words, ArrowCursor().words);
  EXPECT_EQ(mouse.HotSpot(), (Point{0, 0}));
  EXPECT_EQ(mouse.ReadButtons(), 0);
  // The full screen is the range, and motion is not accelerated.
  mouse.Motion(-1000, -1000);
  mouse.Tick();
  EXPECT_EQ(mouse.Position(), (Point{0, 0}));
  // 10 and 19 counts lie just above the two acceleration thresholds. With acceleration on they
  // would move the pointer to (20, 76) instead of (10, 19).
  mouse.Motion(10, 19);
  mouse.Tick();
  EXPECT_EQ(mouse.Position(), (Point{10, 19}));
  mouse.Motion(1000, 1000);
  mouse.Tick();
  EXPECT_EQ(mouse.Position(), (Point{639, 399}));
}

TEST_F(MouseDriverTest, RemoveThenInstallResetsEverySetting) {
  const CursorShape disc{};
  // From here to ShowCursor each setting is moved off its default, so that one surviving the
  // restart shows up in the checks below.
  mouse.SetRange(100, 100, 200, 200);
  mouse.SetAcceleration(1);
  mouse.SetCursorColour(4);
  mouse.SetCursorShape(disc, 7, 7);
  mouse.SetAutoRepeat(0, 1);
  mouse.ShowCursor(1);
  mouse.MoveTo(150, 150);
  mouse.Tick();
  mouse.Motion(5, 5);  // still pending when the driver stops
  mouse.Remove();
  EXPECT_FALSE(mouse.Running());
  EXPECT_FALSE(mouse.CursorShown());

  mouse.Install();
  EXPECT_EQ(mouse.Position(), (Point{319, 199}));
  EXPECT_FALSE(mouse.CursorShown());
  EXPECT_EQ(mouse.CursorColour(), 15);
  EXPECT_EQ(mouse.Shape().words, ArrowCursor().words);
  EXPECT_EQ(mouse.HotSpot(), (Point{0, 0}));
  // The tick is what would apply kept motion: the pending (5, 5) would put the pointer at (324,
  // 204).
  mouse.Tick();
  EXPECT_EQ(mouse.Position(), (Point{319, 199})) << "motion from before the start was kept";
  // 319 + 300 = 619 is still on the screen. Quadrupled, the motion would end at the right edge,
  // 639, and the old range would stop it at 200, so this one check covers both settings.
  mouse.Motion(300, 0);  // accelerated this would leave the screen
  mouse.Tick();
  EXPECT_EQ(mouse.Position(), (Point{619, 199}));
  mouse.Press(MouseButton::kLeft);
  // 120 readings go well past the 54 ticks after which a repeating button first reads up.
  EXPECT_EQ(LeftReadings(120), std::vector<bool>(120, true)) << "auto-repeat was kept";
}

TEST_F(MouseDriverTest, InstallWhileRunningChangesNothing) {
  const CursorShape disc{};
  mouse.SetRange(100, 100, 200, 200);
  mouse.SetCursorColour(4);
  mouse.SetCursorShape(disc, 7, 7);
  mouse.ShowCursor(1);
  mouse.MoveTo(150, 160);
  // This tick brings the pointer to (150, 160), inside the range, before the generation is noted.
  // Left pending, the move would raise the generation later.
  mouse.Tick();
  mouse.Press(MouseButton::kLeft);
  mouse.Tick();
  const uint64_t generation = mouse.Generation();

  mouse.Install();
  EXPECT_EQ(mouse.Position(), (Point{150, 160}));
  EXPECT_TRUE(mouse.CursorShown());
  EXPECT_EQ(mouse.CursorColour(), 4);
  EXPECT_EQ(mouse.Shape().words, disc.words);
  EXPECT_EQ(mouse.HotSpot(), (Point{7, 7}));
  EXPECT_EQ(mouse.Generation(), generation);
  EXPECT_EQ(mouse.ReadButtons(), 2) << "a held button is not suppressed by a second Install";
  // 150 - 100 = 50 lies left of the range, so the pointer stops at 100. In a full-screen range it
  // would reach 50.
  mouse.Motion(-100, 0);
  mouse.Tick();
  EXPECT_EQ(mouse.Position(), (Point{100, 160})) << "the range was reset";
}

TEST_F(MouseDriverTest, RangeIsPutInOrderClampedAndEnteredAtTheNextTick) {
  struct Case {
    int x1, y1, x2, y2;
    Point far_top_left, far_bottom_right;
  };
  // The two ends of each axis are sorted and clamped to 0..639 and 0..399, whichever corner comes
  // first. In the third case x -50 and 700 become 0..639, and y 500 and -3 become 0..399. Ranges
  // wholly off the screen shrink to one point: 700 and 650 both become 639.
  const Case cases[] = {
      {240, 32, 512, 304, {240, 32}, {512, 304}}, {512, 304, 240, 32, {240, 32}, {512, 304}},
      {-50, 500, 700, -3, {0, 0}, {639, 399}},    {700, 420, 650, 410, {639, 399}, {639, 399}},
      {-9, -9, -1, -1, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2);
    mouse.Remove();
    mouse.Install();
    mouse.SetRange(c.x1, c.y1, c.x2, c.y2);
    // Both motions are longer than the screen is wide, so the pointer ends in the corners of the
    // range wherever it started.
    mouse.Motion(-2000, -2000);
    mouse.Tick();
    EXPECT_EQ(mouse.Position(), c.far_top_left);
    mouse.Motion(4000, 4000);
    mouse.Tick();
    EXPECT_EQ(mouse.Position(), c.far_bottom_right);
  }

  // Outside the new range until the next tick, inside from then on.
  mouse.Remove();
  mouse.Install();
  // The home position (319, 199) is above and left of this range. SetRange leaves it there, and
  // the tick moves it to the nearest point inside, (400, 300).
  mouse.SetRange(400, 300, 500, 350);
  EXPECT_EQ(mouse.Position(), (Point{319, 199}));
  mouse.Tick();
  EXPECT_EQ(mouse.Position(), (Point{400, 300}));
}

TEST_F(MouseDriverTest, MoveToIsClampedAtTheNextTick) {
  mouse.SetRange(88, 104, 568, 392);
  // Each axis is clamped by itself: x 600 is cut to 568 and y 50 is raised to 104.
  mouse.MoveTo(600, 50);
  EXPECT_EQ(mouse.Position(), (Point{319, 199}));
  mouse.Tick();
  EXPECT_EQ(mouse.Position(), (Point{568, 104}));
  mouse.MoveTo(100, 200);
  mouse.Tick();
  EXPECT_EQ(mouse.Position(), (Point{100, 200}));

  // Dropped while stopped, and a new start puts the position home again.
  mouse.Remove();
  mouse.MoveTo(10, 10);
  mouse.Motion(5, 5);
  mouse.Tick();
  mouse.Install();
  mouse.Tick();
  EXPECT_EQ(mouse.Position(), (Point{319, 199}));
}

TEST_F(MouseDriverTest, AccelerationDoublesAbove9AndQuadruplesAbove18Counts) {
  struct Case {
    int counts, moved;
  };
  // Values on both sides of each threshold: 9 is unchanged and 10 doubled to 20, 18 is still
  // doubled to 36 and 19 quadrupled to 76. The size of the count decides, and the sign is kept.
  const Case cases[] = {{9, 9},   {10, 20},   {18, 36},   {19, 76},   {1, 1},
                        {-9, -9}, {-10, -20}, {-18, -36}, {-19, -76}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counts);
    for (const bool on : {false, true}) {
      mouse.Remove();
      mouse.Install();
      mouse.SetAcceleration(on ? 5 : 0);
      // The axes get opposite signs, so one case checks both directions. The largest move, 76 from
      // (319, 199), stays clear of the screen edges, so clamping cannot hide a wrong factor.
      mouse.Motion(c.counts, -c.counts);
      mouse.Tick();
      const int moved = on ? c.moved : c.counts;
      EXPECT_EQ(mouse.Position(), (Point{319 + moved, 199 - moved})) << "acceleration " << on;
    }
  }
  // The counts of one tick are summed before they are judged.
  mouse.Remove();
  mouse.Install();
  mouse.SetAcceleration(1);
  // Judged one by one, two motions of 5 would stay below the threshold and end at 329. Their sum,
  // 10, is doubled, which gives 319 + 20 = 339.
  mouse.Motion(5, 0);
  mouse.Motion(5, 0);
  mouse.Tick();
  EXPECT_EQ(mouse.Position(), (Point{339, 199}));
}

TEST_F(MouseDriverTest, AutoRepeatReadsDownFor54TicksThenUpAndDownFor5Each) {
  // The first argument picks the button, 0 for left and 1 for right; bit 0 of the second turns
  // repeating on.
  mouse.SetAutoRepeat(0, 1);
  mouse.Press(MouseButton::kLeft);
  const std::vector<bool> readings = LeftReadings(54 + 30);
  std::vector<bool> expected(54, true);
  // Even phases read up and odd ones down, so readings 54 to 58 are up, 59 to 63 down, and so on
  // through six phases.
  for (int phase = 0; phase < 6; ++phase) expected.insert(expected.end(), 5, phase % 2 == 1);
  EXPECT_EQ(readings, expected);

  // Long holds go on in the same rhythm.
  const std::vector<bool> later = LeftReadings(1000);
  for (int i = 0; i < 1000; ++i) {
    // 84 readings were taken above, so later[i] belongs to reading 84 + i, counted from 0. Reading
    // 84 gives 30 / 5 = 6, even and up; reading 89 gives 7, odd and down.
    const int held_ticks = 84 + i;
    EXPECT_EQ(later[i], ((held_ticks - 54) / 5) % 2 == 1) << held_ticks;
  }

  // A release ends it; a new press starts the 54 ticks again.
  mouse.Release(MouseButton::kLeft);
  EXPECT_EQ(LeftReadings(2), std::vector<bool>(2, false));
  mouse.Press(MouseButton::kLeft);
  std::vector<bool> again(54, true);
  again.push_back(false);
  EXPECT_EQ(LeftReadings(55), again);
}

TEST_F(MouseDriverTest, WithoutAutoRepeatAHeldButtonReadsDown) {
  // Switched on first, so that the next call has something to switch off.
  mouse.SetAutoRepeat(0, 1);
  mouse.SetAutoRepeat(0, 2);  // bit 0 clear: off
  mouse.SetAutoRepeat(1, 1);
  mouse.Press(MouseButton::kLeft);
  mouse.Press(MouseButton::kRight);
  for (int tick = 0; tick < 200; ++tick) {
    mouse.Tick();
    // Only the right button repeats, so the left bit stays set throughout. Ticks 0 to 53 read 3,
    // ticks 54 to 58 read 2 while the right one is up, and ticks 59 to 63 read 3 again.
    const int expected = tick >= 54 && ((tick - 54) / 5) % 2 == 0 ? 2 : 3;
    ASSERT_EQ(mouse.ReadButtons(), expected) << "tick " << tick;
  }
}

TEST_F(MouseDriverTest, ButtonsChangeOnlyAtATick) {
  mouse.Press(MouseButton::kRight);
  EXPECT_EQ(mouse.ReadButtons(), 0);
  mouse.Tick();
  EXPECT_EQ(mouse.ReadButtons(), 1);
  mouse.Release(MouseButton::kRight);
  EXPECT_EQ(mouse.ReadButtons(), 1);
  mouse.Tick();
  EXPECT_EQ(mouse.ReadButtons(), 0);

  // A tap released before the tick still reads down for that one tick.
  mouse.Press(MouseButton::kLeft);
  mouse.Release(MouseButton::kLeft);
  mouse.Tick();
  EXPECT_EQ(mouse.ReadButtons(), 2);
  mouse.Tick();
  EXPECT_EQ(mouse.ReadButtons(), 0);
}

TEST_F(MouseDriverTest, AStoppedDriverReadsNoButtons) {
  mouse.Press(MouseButton::kLeft);
  mouse.Tick();
  mouse.Remove();
  EXPECT_EQ(mouse.ReadButtons(), 0);
  // The button is still held here, yet a tick does not bring it back while the driver is stopped.
  mouse.Tick();
  EXPECT_EQ(mouse.ReadButtons(), 0);
}

// The click that chose a menu item must not be taken as the first answer.
TEST_F(MouseDriverTest, AButtonHeldAcrossTheStartReadsUpUntilReleased) {
  mouse.Press(MouseButton::kLeft);
  mouse.Tick();
  ASSERT_EQ(mouse.ReadButtons(), 2);
  mouse.Remove();
  mouse.Install();
  for (int tick = 0; tick < 100; ++tick) {
    mouse.Tick();
    ASSERT_EQ(mouse.ReadButtons(), 0) << "tick " << tick;
  }
  mouse.Release(MouseButton::kLeft);
  mouse.Tick();
  EXPECT_EQ(mouse.ReadButtons(), 0);
  mouse.Press(MouseButton::kLeft);
  mouse.Tick();
  EXPECT_EQ(mouse.ReadButtons(), 2);

  // Released and pressed again between two ticks is a new press too.
  mouse.Remove();
  mouse.Install();
  // No tick falls between the two calls, so the release itself must lift the suppression. If only
  // ticks were looked at, the button would seem held all along and keep reading up.
  mouse.Release(MouseButton::kLeft);
  mouse.Press(MouseButton::kLeft);
  mouse.Tick();
  EXPECT_EQ(mouse.ReadButtons(), 2);
}

TEST_F(MouseDriverTest, ThePressedStateIsKeptWhileStopped) {
  mouse.Remove();
  // Dropped motion is different: a press made while the driver is stopped is remembered, and so
  // Install finds the button held.
  mouse.Press(MouseButton::kRight);
  mouse.Tick();
  mouse.Install();  // held at the start: suppressed
  mouse.Tick();
  EXPECT_EQ(mouse.ReadButtons(), 0);

  mouse.Remove();
  // The release is remembered as well, so Install finds nothing held and the press after it counts
  // as new.
  mouse.Release(MouseButton::kRight);
  mouse.Install();
  mouse.Press(MouseButton::kRight);
  mouse.Tick();
  EXPECT_EQ(mouse.ReadButtons(), 1);
}

TEST_F(MouseDriverTest, ShapeColourAndHotSpotKeepTheirLowFourBits) {
  CursorShape shape;
  shape.words[3] = -1;
  // 23 is 16 + 7 and keeps 7; -1 has all bits set and keeps 15. The shape's own words are stored
  // whole.
  mouse.SetCursorShape(shape, 23, -1);
  EXPECT_EQ(mouse.Shape().words, shape.words);
  EXPECT_EQ(mouse.HotSpot(), (Point{7, 15}));
  // 0x1C is 28, or 16 + 12, which leaves colour 12.
  mouse.SetCursorColour(0x1C);
  EXPECT_EQ(mouse.CursorColour(), 12);
}

TEST_F(MouseDriverTest, GenerationGrowsWhenTheCursorCouldLookDifferent) {
  const CursorShape disc{};
  struct Change {
    const char* what;
    void (*apply)(MouseDriver&, const CursorShape&);
  };
  // The order matters, since all changes run on one driver. The hot spot entry sets the same shape
  // as the entry before it, so only the hot spot differs, and hide needs the cursor that show
  // turned on.
  const Change changes[] = {
      {"show", [](MouseDriver& m, const CursorShape&) { m.ShowCursor(1); }},
      {"move",
       [](MouseDriver& m, const CursorShape&) {
         m.Motion(3, 0);
         m.Tick();
       }},
      {"move to",
       [](MouseDriver& m, const CursorShape&) {
         m.MoveTo(10, 10);
         m.Tick();
       }},
      {"shape", [](MouseDriver& m, const CursorShape& s) { m.SetCursorShape(s, 0, 0); }},
      {"hot spot", [](MouseDriver& m, const CursorShape& s) { m.SetCursorShape(s, 7, 7); }},
      {"colour", [](MouseDriver& m, const CursorShape&) { m.SetCursorColour(4); }},
      {"hide", [](MouseDriver& m, const CursorShape&) { m.ShowCursor(0); }},
  };
  for (const Change& change : changes) {
    const uint64_t before = mouse.Generation();
    change.apply(mouse, disc);
    EXPECT_GT(mouse.Generation(), before) << change.what;
  }
  // A tick that moves nothing leaves it.
  const uint64_t before = mouse.Generation();
  mouse.Tick();
  // The pointer stands at (10, 10) after the changes above. The motion would take x to 5, but the
  // one-point range set before the same tick holds it at 10, so nothing visible changes.
  mouse.Motion(-5, 0);  // against the left edge of the range
  mouse.SetRange(10, 10, 10, 10);
  mouse.Tick();
  EXPECT_EQ(mouse.Generation(), before);
}

// Whether the driver has something pending for its next tick: right before the tick, then
// after it. With nothing pending, a tick changes nothing the program could read or see.
struct PendingCase {
  const char* name;
  std::function<void(MouseDriver&)> before_tick;
  bool pending;
  bool pending_after_tick;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
  // raw bytes of the struct.
  friend void PrintTo(const PendingCase& c, std::ostream* out) { *out << c.name; }
};

class NothingPendingTest : public ::testing::TestWithParam<PendingCase> {};

TEST_P(NothingPendingTest, IsKnownBeforeTheTickAndATickWithoutItChangesNothing) {
  const PendingCase& c = GetParam();
  MouseDriver mouse;
  mouse.Install();
  // Lets the fresh driver settle, so that anything pending later comes from the case's own action.
  mouse.Tick();
  ASSERT_TRUE(mouse.NothingPending());
  c.before_tick(mouse);
  EXPECT_EQ(!mouse.NothingPending(), c.pending);
  mouse.Tick();
  EXPECT_EQ(!mouse.NothingPending(), c.pending_after_tick);
  // 70 ticks reach past the 54 of a held repeating button and into its toggles. A tick with
  // something pending may change anything; one without must change nothing and leave nothing
  // pending.
  for (int tick = 0; tick < 70; ++tick) {
    if (!mouse.NothingPending()) {
      mouse.Tick();
      continue;
    }
    const int buttons = mouse.ReadButtons();
    const Point position = mouse.Position();
    const uint64_t generation = mouse.Generation();
    mouse.Tick();
    ASSERT_EQ(mouse.ReadButtons(), buttons) << tick;
    ASSERT_EQ(mouse.Position(), position) << tick;
    ASSERT_EQ(mouse.Generation(), generation) << tick;
    ASSERT_TRUE(mouse.NothingPending()) << tick;
  }
}

INSTANTIATE_TEST_SUITE_P(
    MouseDriver, NothingPendingTest,
    ::testing::Values(
        PendingCase{"settled", [](MouseDriver&) {}, false, false},
        PendingCase{"held_button", [](MouseDriver& m) { m.Press(MouseButton::kLeft); }, true, true},
        PendingCase{"held_right_button", [](MouseDriver& m) { m.Press(MouseButton::kRight); }, true,
                    true},
        PendingCase{"press_and_release_in_one_tick",
                    [](MouseDriver& m) {
                      m.Press(MouseButton::kLeft);
                      m.Release(MouseButton::kLeft);
                    },
                    true, true},  // it reads down for that tick, up at the next
        PendingCase{"held_since_before_the_start",
                    [](MouseDriver& m) {
                      // The press comes before the new start, so the button is suppressed. It can
                      // only read up until its release, and holding it leaves nothing to wait for.
                      m.Remove();
                      m.Press(MouseButton::kLeft);
                      m.Tick();
                      m.Install();
                    },
                    false, false},
        PendingCase{"auto_repeat_held",
                    [](MouseDriver& m) {
                      m.SetAutoRepeat(0, 1);
                      m.Press(MouseButton::kLeft);
                    },
                    true, true},
        PendingCase{"auto_repeat_released",
                    [](MouseDriver& m) {
                      m.SetAutoRepeat(0, 1);
                      m.Press(MouseButton::kLeft);
                      // The tick makes the button read down first. The release is then pending for
                      // just one tick, the one at which the reading goes up.
                      m.Tick();
                      m.Release(MouseButton::kLeft);
                    },
                    true, false},
        PendingCase{"motion", [](MouseDriver& m) { m.Motion(3, -2); }, true, false},
        PendingCase{"motion_that_adds_up_to_nothing",
                    [](MouseDriver& m) {
                      // The counts add up to (0, 0), so the next tick has no motion to apply.
                      m.Motion(3, -2);
                      m.Motion(-3, 2);
                    },
                    false, false},
        PendingCase{"move", [](MouseDriver& m) { m.MoveTo(10, 20); }, true, false},
        PendingCase{"position_outside_a_new_range",
                    [](MouseDriver& m) { m.SetRange(400, 300, 500, 350); }, true, false},
        PendingCase{"position_inside_a_new_range",
                    [](MouseDriver& m) { m.SetRange(88, 104, 568, 392); }, false, false},
        PendingCase{"motion_to_a_stopped_driver",
                    [](MouseDriver& m) {
                      m.Remove();
                      m.Motion(5, 5);
                      m.MoveTo(0, 0);
                    },
                    false, false},
        PendingCase{"press_while_stopped",
                    [](MouseDriver& m) {
                      // The held button counts as pending although a stopped driver reads no
                      // buttons, and it still does after the tick.
                      m.Remove();
                      m.Press(MouseButton::kLeft);
                    },
                    true, true}),
    [](const ::testing::TestParamInfo<PendingCase>& info) { return info.param.name; });

TEST_F(MouseDriverTest, SettingsGrowWithEverySettingAndOnlyThen) {
  const uint64_t start = mouse.Settings();
  mouse.Motion(4, 4);
  mouse.Press(MouseButton::kLeft);
  mouse.Tick();
  mouse.ReadButtons();
  EXPECT_EQ(mouse.Settings(), start);
  // Remove stands before Install so that Install starts a stopped driver.
  const std::function<void()> settings[] = {[&] { mouse.ShowCursor(1); },
                                            [&] { mouse.SetRange(0, 0, 9, 9); },
                                            [&] { mouse.SetAcceleration(1); },
                                            [&] { mouse.SetCursorColour(4); },
                                            [&] { mouse.SetAutoRepeat(0, 1); },
                                            [&] { mouse.SetCursorShape(ArrowCursor(), 1, 1); },
                                            [&] { mouse.Remove(); },
                                            [&] { mouse.Install(); }};
  uint64_t before = start;
  for (const auto& set : settings) {
    set();
    EXPECT_GT(mouse.Settings(), before);
    // The mark moves up each time, so every setting has to raise the counter by itself.
    before = mouse.Settings();
  }
}

// Through the machine: a second reading in one tick waits for the next tick.
TEST(MouseReadButtonsTest, ASecondReadingInOneTickWaitsForTheNextTick) {
  FakeHost host;
  host.At(2, Down());
  host.At(4, Up());
  Machine machine(host, ".");
  MouseInstall(machine);
  // The first reading in a tick is free; each further one lets a tick pass. The readings below
  // thus fall on ticks 0, 1, 2, 3 and 4, and the button is down from 2 until it comes up at 4.
  EXPECT_EQ(MouseReadButtons(machine), 0);
  EXPECT_EQ(host.ticks(), 0u);
  EXPECT_EQ(MouseReadButtons(machine), 0);
  EXPECT_EQ(host.ticks(), 1u);
  EXPECT_EQ(MouseReadButtons(machine), 2);
  EXPECT_EQ(host.ticks(), 2u);
  EXPECT_EQ(MouseReadPosition(machine), (Point{319, 199}));
  EXPECT_EQ(MouseReadPosition(machine), (Point{319, 199}));
  EXPECT_EQ(host.ticks(), 2u) << "reading the position does not wait";
  EXPECT_EQ(MouseReadButtons(machine), 2);
  EXPECT_EQ(MouseReadButtons(machine), 0);
  EXPECT_EQ(host.ticks(), 4u);
}

// Choosing on the menu, then the first question: the choosing click is never an answer.
TEST(MouseReadButtonsTest, TheClickThatChoseIsNotReadAgainAfterANewStart) {
  FakeHost host;
  host.At(3, testing::MoveTo(300, 100));
  host.At(3, Down());
  host.At(40, Up());
  host.At(50, Down());
  Machine machine(host, ".");
  MouseInstall(machine);
  MouseSetAutoRepeat(machine, 0, 1);
  // The empty loop ends because every repeated reading passes a tick, until the host delivers the
  // press at tick 3. The move comes at that same tick, so the position already belongs to the
  // click.
  while (MouseReadButtons(machine) != 2) {
  }
  EXPECT_EQ(host.ticks(), 3u);
  EXPECT_EQ(MouseReadPosition(machine), (Point{300, 100}));
  MouseRemove(machine);

  // The button is still down from tick 3. Its release at 40 ends the suppression, and the first
  // press the loop can see is the one at 50.
  MouseInstall(machine);
  MouseSetAutoRepeat(machine, 0, 1);
  while (MouseReadButtons(machine) != 2) {
  }
  EXPECT_EQ(host.ticks(), 50u);
  EXPECT_EQ(MouseReadPosition(machine), (Point{319, 199}));
}

}  // namespace
}  // namespace kuku
