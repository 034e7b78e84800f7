// The headless host: its virtual clock, when script commands reach the program, the end of
// the script, what it writes, and its trace, with a small program of the test's own.
#include "hosts/headless/headless_host.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/machine.h"
#include "platform/runtime_error.h"
#include "png/png_io.h"
#include "support/parsed_script.h"
#include "support/test_support.h"

namespace kuku {
namespace {

using Kind = InputEvent::Kind;

Script Parse(const std::string& text) {
  return testing::ParsedScript(text);
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A screen whose picture shows whether blinking text was asked for in its visible phase.
class StubView : public ScreenView {
 public:
  void Compose(uint32_t* rgb, bool blink_visible) const override {
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) rgb[i] = 0x112233;
    rgb[kScreenWidth + 2] = blink_visible ? 0xffff55 : 0;
  }
  // The headless host's pictures are whole ones, composed when a snapshot is asked for.
  FrameUpdate UpdateFrame() const override { return {}; }
  std::string TextDump() const override { return "row one\nかけざん\n"; }
  bool BlinkVisible() const override { return false; }
};

// The exit code of ProgramEnd thrown by one tick, or -1 when the tick passed.
int TickEnds(HeadlessHost& host, std::vector<InputEvent>& arrived) {
  static const StubView view;
  try {
    host.AwaitTicks(view, 1, arrived);
  } catch (const ProgramEnd& end) {
    return end.exit_code;
  }
  return -1;
}

TEST(HeadlessHostTest, TheClockStartsWhereAskedAndWrapsAtMidnightIntoTheNextDay) {
  Trace no_trace;
  // The last day of a year, so that the day, the month and the year all move on.
  HeadlessHost host(Parse("wait 2"), 86399.5, no_trace, CalendarDate{2024, 12, 31});
  std::vector<InputEvent> arrived;
  EXPECT_DOUBLE_EQ(host.TimeOfDay(), 86399.5);
  EXPECT_EQ(host.Today(), (CalendarDate{2024, 12, 31}));
  for (int tick = 1; tick <= 120; ++tick) {
    ASSERT_EQ(TickEnds(host, arrived), -1);
    const double now = host.TimeOfDay();
    ASSERT_GE(now, 0.0);
    ASSERT_LT(now, 86400.0);
    const double expected = tick < 30 ? 86399.5 + tick / 60.0 : (tick - 30) / 60.0;
    EXPECT_NEAR(now, expected, 1e-9) << tick;
    const CalendarDate today = tick < 30 ? CalendarDate{2024, 12, 31} : CalendarDate{2025, 1, 1};
    EXPECT_EQ(host.Today(), today) << tick;
  }
  EXPECT_EQ(host.ticks(), 120u);
}

TEST(HeadlessHostTest, CommandsArriveAtTheFirstTickAtOrAfterTheirTime) {
  Trace no_trace;
  HeadlessHost host(Parse("move 5 7\ndown right\nwait 0.1\nkey a\nkey esc\nwait 0.1"), 36000,
                    no_trace);
  std::vector<InputEvent> arrived;
  ASSERT_EQ(TickEnds(host, arrived), -1);  // tick 1: the commands at time 0, in order
  ASSERT_EQ(arrived.size(), 2u);
  EXPECT_EQ(arrived[0].kind, Kind::kMoveTo);
  EXPECT_EQ(arrived[0].x, 5);
  EXPECT_EQ(arrived[0].y, 7);
  EXPECT_EQ(arrived[1].kind, Kind::kButtonDown);
  EXPECT_EQ(arrived[1].button, MouseButton::kRight);
  arrived.clear();
  for (int tick = 2; tick <= 5; ++tick) {
    ASSERT_EQ(TickEnds(host, arrived), -1);
    EXPECT_TRUE(arrived.empty()) << tick;
  }
  ASSERT_EQ(TickEnds(host, arrived), -1);  // tick 6: virtual time 0.1
  ASSERT_EQ(arrived.size(), 2u);
  EXPECT_EQ(arrived[0].key, 'a');
  EXPECT_EQ(arrived[1].key, kKeyEscape);
  EXPECT_NEAR(host.TimeOfDay(), 36000.1, 1e-9);
}

// Motion is the mouse's own counts, as the window host gives them: the driver speeds up a
// tick's motion of more than 9 counts on an axis (doubled; more than 18, quadrupled).
TEST(HeadlessHostTest, MotionGivesTheDriverCountsThatItSpeedsUp) {
  struct Case {
    std::string script;
    Point end;  // from (319, 199)
  };
  for (const Case& c : {
           Case{"motion 9 -9", {328, 190}},
           Case{"motion 10 0", {339, 199}},
           Case{"motion 0 -10", {319, 179}},
           Case{"motion -19 0", {243, 199}},
           // Two commands in one tick are one tick's motion; in two ticks, two motions.
           Case{"motion 5 0\nmotion 5 0", {339, 199}},
           Case{"motion 5 0\nwait 0.05\nmotion 5 0", {329, 199}},
       }) {
    Trace no_trace;
    HeadlessHost host(Parse(c.script + "\nwait 0.5"), 36000, no_trace);
    Machine m(host, ".");
    m.mouse.Install();
    m.mouse.SetAcceleration(1);
    ::testing::internal::CaptureStderr();
    try {
      for (int tick = 0; tick < 100; ++tick) m.AwaitTick();
      ADD_FAILURE() << "the script did not end";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.exit_code, kExitScriptEnded);
    }
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(m.mouse.Position(), c.end) << c.script;
  }
}

TEST(HeadlessHostTest, AUsedUpScriptEndsTheRunWithCode3) {
  Trace no_trace;
  HeadlessHost host(Parse("wait 0.5\nkey q"), 36000, no_trace);
  std::vector<InputEvent> arrived;
  for (int tick = 1; tick <= 30; ++tick) ASSERT_EQ(TickEnds(host, arrived), -1) << tick;
  EXPECT_EQ(arrived.size(), 1u);  // the last command is applied before the end
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(TickEnds(host, arrived), kExitScriptEnded);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "script ended\n");
  EXPECT_EQ(host.ticks(), 30u);  // the end comes at the script's last moment

  HeadlessHost empty(Parse("# nothing to do\n"), 36000, no_trace);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(TickEnds(empty, arrived), kExitScriptEnded);
  ::testing::internal::GetCapturedStderr();
}

TEST(HeadlessHostTest, TicksPassedAtOnceStopAtEachCommandAndAtTheScriptsEnd) {
  testing::ScratchFolder folder;
  const std::filesystem::path text = folder.path() / "screen.txt";
  Trace no_trace;
  HeadlessHost host(Parse("wait 1\nkey a\nwait 0.5\ntext " + text.string() + "\nwait 2"), 36000,
                    no_trace);
  static const StubView view;
  std::vector<InputEvent> arrived;
  EXPECT_EQ(host.AwaitTicks(view, 1000, arrived), 60u);
  ASSERT_EQ(arrived.size(), 1u);
  EXPECT_EQ(arrived[0].key, 'a');
  EXPECT_EQ(host.AwaitTicks(view, 10, arrived), 10u);  // no further than allowed
  EXPECT_FALSE(std::filesystem::exists(text));
  EXPECT_EQ(host.AwaitTicks(view, 1000, arrived), 20u);
  EXPECT_EQ(host.ticks(), 90u);
  EXPECT_TRUE(std::filesystem::exists(text));  // written at its own tick
  EXPECT_NEAR(host.TimeOfDay(), 36001.5, 1e-9);
  EXPECT_EQ(host.AwaitTicks(view, 1000, arrived), 120u);
  EXPECT_EQ(arrived.size(), 1u);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(TickEnds(host, arrived), kExitScriptEnded);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(host.ticks(), 210u);
}

TEST(HeadlessHostTest, TextIsWrittenFromTheScreenAndAFailedWriteEndsTheRunWithCode2) {
  testing::ScratchFolder folder;
  const std::filesystem::path text = folder.path() / "screen.txt";
  const std::filesystem::path unwritable = folder.path() / "no-such-folder" / "x.txt";
  Trace no_trace;
  HeadlessHost host(Parse("text " + text.string() + "\nkey a\nwait 1\ntext " + unwritable.string() +
                          "\nkey b\nwait 1"),
                    36000, no_trace);
  std::vector<InputEvent> arrived;
  ASSERT_EQ(TickEnds(host, arrived), -1);
  EXPECT_EQ(ReadText(text), "row one\nかけざん\n");
  EXPECT_EQ(arrived.size(), 1u);
  arrived.clear();
  for (int tick = 2; tick < 60; ++tick) ASSERT_EQ(TickEnds(host, arrived), -1);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(TickEnds(host, arrived), kExitBadInput);
  const std::string message = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(message.rfind("script.txt:4: cannot write the text '" + unwritable.string(), 0), 0u)
      << message;
  EXPECT_TRUE(arrived.empty());  // the tick's input never reaches the program
}

TEST(HeadlessHostTest, ASnapshotIsTheComposedScreenWithBlinkingTextShown) {
  testing::ScratchFolder folder;
  const std::filesystem::path path = folder.path() / "a b.png";
  Trace no_trace;
  HeadlessHost host(Parse("wait 0.5\nsnap " + path.string()), 36000, no_trace);
  std::vector<InputEvent> arrived;
  for (int tick = 1; tick < 30; ++tick) ASSERT_EQ(TickEnds(host, arrived), -1);
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_EQ(TickEnds(host, arrived), -1);
  RgbImage image;
  std::string error;
  ASSERT_TRUE(ReadPng(path, image, error)) << error;
  ASSERT_EQ(image.width, kScreenWidth);
  ASSERT_EQ(image.height, kScreenHeight);
  EXPECT_EQ(image.pixels[0], 0x112233u);
  EXPECT_EQ(image.pixels[kScreenWidth + 2], 0xffff55u);
}

TEST(HeadlessHostTest, ASnapshotThatCannotBeWrittenEndsTheRunWithCode2) {
  testing::ScratchFolder folder;
  Trace no_trace;
  HeadlessHost host(Parse("snap " + (folder.path() / "none" / "a.png").string()), 36000, no_trace);
  std::vector<InputEvent> arrived;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(TickEnds(host, arrived), kExitBadInput);
  EXPECT_NE(
      ::testing::internal::GetCapturedStderr().find("script.txt:1: cannot write the snapshot"),
      std::string::npos);
}

// A small program on the machine: waits, a tone, the timer, a key that ends a wait.
int SmallProgram(Machine& m, std::vector<float>& timers) {
  try {
    m.Wait(1);
    m.Tone(2000, 2);
    timers.push_back(m.Timer());
    m.Wait(5);  // the script's key ends it early
    m.Tone(800, 3);
    if (m.ReadKey() == 'q') throw ProgramEnd{4};
    while (true) m.AwaitTick();
  } catch (const ProgramEnd& end) {
    m.End(end.exit_code);
    return end.exit_code;
  }
}

TEST(HeadlessHostTest, TheTraceHasTonesAndTheEndAtTheirVirtualTimes) {
  testing::ScratchFolder folder;
  const std::filesystem::path path = folder.path() / "trace.txt";
  struct Case {
    std::string script;
    int exit_code;
    std::string trace;
    size_t timers_read;
  };
  const Case cases[] = {
      {"wait 1.5\nkey q\nwait 1", 4,
       "1.00 tone 2000 2\n"
       "1.50 tone 800 3\n"
       "1.50 exit 4\n",
       1},
      {"wait 1.25\nkey x\nwait 1", 3,
       "1.00 tone 2000 2\n"
       "1.25 tone 800 3\n"
       "2.25 exit 3\n",
       1},
      {"wait 0.5", 3, "0.50 exit 3\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Trace trace;
    std::string error;
    ASSERT_TRUE(trace.Open(path, error)) << error;
    HeadlessHost host(Parse(c.script), 86399.0, trace);
    Machine machine(host, folder.path());
    std::vector<float> timers;
    ::testing::internal::CaptureStderr();
    const int code = SmallProgram(machine, timers);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, c.exit_code);
    EXPECT_EQ(host.Finish(code), c.exit_code);  // the end is traced once
    EXPECT_EQ(ReadText(path), c.trace);
    ASSERT_EQ(timers.size(), c.timers_read);
    for (const float timer : timers) EXPECT_FLOAT_EQ(timer, 0.0f);  // a second after 86399
  }
}

TEST(HeadlessHostTest, TheRunnerTracesTheEndWhenTheProgramDidNot) {
  testing::ScratchFolder folder;
  const std::filesystem::path path = folder.path() / "trace.txt";
  Trace trace;
  std::string error;
  ASSERT_TRUE(trace.Open(path, error)) << error;
  HeadlessHost host(Parse("wait 1"), 36000, trace);
  std::vector<InputEvent> arrived;
  for (int tick = 0; tick < 6; ++tick) ASSERT_EQ(TickEnds(host, arrived), -1);
  host.Tone(440, 9);
  EXPECT_EQ(host.Finish(1), 1);
  host.Ended(0);  // a second end changes nothing
  EXPECT_EQ(ReadText(path), "0.10 tone 440 9\n0.10 exit 1\n");
}

TEST(HeadlessHostTest, ATraceThatCannotBeWrittenIsNamed) {
  testing::ScratchFolder folder;
  Trace trace;
  std::string error;
  const std::string path = (folder.path() / "none" / "trace.txt").string();
  EXPECT_FALSE(trace.Open(path, error));
  EXPECT_EQ(error.rfind("cannot write the trace '" + path + "'", 0), 0u) << error;
}

}  // namespace
}  // namespace kuku
