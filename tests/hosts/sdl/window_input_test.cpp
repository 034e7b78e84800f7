// The window host's own translations, without a display: SDL's keys and mouse events into the
// program's input, and a tone into the samples of its square wave.
#include "hosts/sdl/window_input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "hosts/sdl/tone_player.h"
#include "platform/keyboard_pointer.h"

namespace kuku {
namespace {

TEST(KeyCodeTest, KeysBecomeTheCharactersTheyType) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    std::optional<int> code;
  };
  const std::optional<int> kNone;
  for (const Case& c : {
           Case{SDLK_ESCAPE, KMOD_NONE, kKeyEscape},
           Case{SDLK_a, KMOD_NONE, 'a'},
           Case{SDLK_z, KMOD_LSHIFT, 'Z'},
           Case{SDLK_q, KMOD_RSHIFT, 'Q'},
           Case{SDLK_m, KMOD_CAPS, 'M'},
           Case{SDLK_m, KMOD_CAPS | KMOD_LSHIFT, 'm'},
           Case{SDLK_1, KMOD_LSHIFT, '1'},
           Case{SDLK_0, KMOD_NONE, '0'},
           Case{SDLK_SPACE, KMOD_NONE, kKeySpace},
           Case{SDLK_RETURN, KMOD_NONE, kKeyEnter},
           Case{SDLK_BACKSPACE, KMOD_NONE, kKeyBackspace},
           Case{SDLK_TAB, KMOD_NONE, kKeyTab},
           Case{SDLK_RIGHT, KMOD_NONE, kKeyRight},
           Case{SDLK_LEFT, KMOD_NONE, kKeyLeft},
           Case{SDLK_UP, KMOD_NONE, kKeyUp},
           Case{SDLK_DOWN, KMOD_NONE, kKeyDown},
           Case{SDLK_KP_ENTER, KMOD_NONE, kKeyEnter},
           Case{SDLK_KP_0, KMOD_NONE, '0'},
           Case{SDLK_KP_1, KMOD_NONE, '1'},
           Case{SDLK_KP_7, KMOD_NONE, '7'},
           Case{SDLK_KP_9, KMOD_NONE, '9'},
           Case{SDLK_KP_PLUS, KMOD_NONE, '+'},
           Case{SDLK_KP_MINUS, KMOD_NONE, '-'},
           Case{SDLK_KP_MULTIPLY, KMOD_NONE, '*'},
           Case{SDLK_KP_DIVIDE, KMOD_NONE, '/'},
           Case{SDLK_KP_PERIOD, KMOD_NONE, '.'},
           // Keys that type nothing of their own.
           Case{SDLK_LSHIFT, KMOD_LSHIFT, kNone},
           Case{SDLK_LCTRL, KMOD_LCTRL, kNone},
           Case{SDLK_CAPSLOCK, KMOD_NONE, kNone},
           Case{SDLK_F1, KMOD_NONE, kNone},
           Case{SDLK_F11, KMOD_NONE, kNone},
       }) {
    SDL_Keysym key{};
    key.sym = c.sym;
    key.mod = c.mod;
    EXPECT_EQ(KeyCode(key), c.code) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
  }
}

// The keyboard's keys move the drill's cursor through the codes they become: three targets
// in a row, numbered.
TEST(KeyCodeTest, TheNamedKeysMoveTheCursorAmongTheTargetsAndClick) {
  PointerTargets targets;
  targets.kind = TargetKind::kAnswers;
  targets.columns = 3;
  targets.numbered = true;
  targets.cells = {{0, 0, 10, 10}, {10, 0, 20, 10}, {20, 0, 30, 10}};
  MouseDriver mouse;
  mouse.Install();
  KeyboardPointer pointer;
  pointer.SetTargets(targets);
  auto press = [&](SDL_Keycode sym) {
    SDL_Keysym key{};
    key.sym = sym;
    const std::optional<int> code = KeyCode(key);
    ASSERT_TRUE(code) << SDL_GetKeyName(sym);
    pointer.TakeKey(*code, mouse, false);
    mouse.Tick();
  };
  press(SDLK_RIGHT);  // from (319, 199), nearest the third: at the edge
  EXPECT_EQ(mouse.Position(), (Point{25, 5}));
  press(SDLK_LEFT);
  EXPECT_EQ(mouse.Position(), (Point{15, 5}));
  press(SDLK_KP_1);
  EXPECT_EQ(mouse.Position(), (Point{5, 5}));
  EXPECT_EQ(mouse.ReadButtons(), 0);
  for (const SDL_Keycode enter : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}) {
    press(enter);
    EXPECT_EQ(mouse.ReadButtons(), 2) << SDL_GetKeyName(enter);
    mouse.Tick();
    EXPECT_EQ(mouse.ReadButtons(), 0);
  }
}

SDL_Event Motion(int dx, int dy) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.xrel = dx;
  event.motion.yrel = dy;
  return event;
}

SDL_Event Button(Uint32 type, Uint8 button) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  return event;
}

// An input event as the test lists it: kind, x, y, button.
struct Seen {
  InputEvent::Kind kind;
  int x, y;
  MouseButton button;
  bool operator==(const Seen&) const = default;
};

std::vector<Seen> Taken(const std::vector<SDL_Event>& events) {
  std::vector<InputEvent> arrived;
  for (const SDL_Event& event : events) EXPECT_TRUE(TakeMouseEvent(event, arrived));
  std::vector<Seen> seen;
  for (const InputEvent& e : arrived) seen.push_back({e.kind, e.x, e.y, e.button});
  return seen;
}

TEST(TakeMouseEventTest, ButtonsAndTheMotionOfATick) {
  using Kind = InputEvent::Kind;
  const MouseButton kLeft = MouseButton::kLeft, kRight = MouseButton::kRight;
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<Seen> taken;
  };
  for (const Case& c : std::vector<Case>{
           {"left and right, down and up",
            {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT),
             Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT),
             Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT),
             Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT)},
            {{Kind::kButtonDown, 0, 0, kLeft},
             {Kind::kButtonDown, 0, 0, kRight},
             {Kind::kButtonUp, 0, 0, kRight},
             {Kind::kButtonUp, 0, 0, kLeft}}},
           {"a two-button mouse: the middle and side buttons do nothing",
            {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE),
             Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1)},
            {}},
           {"motion within a tick adds up",
            {Motion(3, -2), Motion(4, 5), Motion(-1, 0)},
            {{Kind::kMotion, 6, 3, kLeft}}},
           {"a button between motions keeps the order",
            {Motion(2, 1), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), Motion(-3, 4),
             Motion(1, 1)},
            {{Kind::kMotion, 2, 1, kLeft},
             {Kind::kButtonDown, 0, 0, kLeft},
             {Kind::kMotion, -2, 5, kLeft}}},
       }) {
    EXPECT_EQ(Taken(c.events), c.taken) << c.what;
  }

  // Events that are not the mouse's are left to the host.
  std::vector<InputEvent> arrived;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_FALSE(TakeMouseEvent(key, arrived));
  EXPECT_TRUE(arrived.empty());
}

// The samples' run lengths of one sign, in order.
std::vector<int> HalfPeriods(const std::vector<int16_t>& samples) {
  std::vector<int> runs;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (i == 0 || (samples[i] > 0) != (samples[i - 1] > 0)) runs.push_back(0);
    ++runs.back();
  }
  return runs;
}

TEST(SquareWaveTest, ToneLengthFrequencyAndSilence) {
  constexpr int kRate = TonePlayer::kSampleRate;
  ASSERT_EQ(kRate, 22050);
  struct Case {
    int hz, duration;
    size_t samples;          // duration / 18.2 s
    size_t half_periods;     // 2 x hz x the tone's length, the last one cut short
    std::vector<int> first;  // the lengths of the first half periods
  };
  for (const Case& c : {
           // 2000 Hz: half periods of 5.5125 samples, taken whole as they add up.
           Case{2000, 2, 2423, 440, {6, 6, 5, 6, 5, 6, 5, 6}},
           // 300 Hz: half periods of 36.75 samples.
           Case{300, 3, 3635, 99, {37, 37, 37, 36, 37, 37, 37, 36}},
           Case{1000, 1, 1212, 110, {12, 11, 11, 11, 11, 11, 11, 11}},
       }) {
    const std::vector<int16_t> samples = SquareWave(c.hz, c.duration, kRate);
    EXPECT_EQ(samples.size(), c.samples) << c.hz;
    const std::vector<int> runs = HalfPeriods(samples);
    EXPECT_EQ(runs.size(), c.half_periods) << c.hz;
    EXPECT_EQ(std::vector<int>(runs.begin(), runs.begin() + 8), c.first) << c.hz;
    // High first, then low, of one loudness.
    ASSERT_FALSE(samples.empty());
    EXPECT_GT(samples[0], 0) << c.hz;
    for (const int16_t s : samples) ASSERT_EQ(s, s > 0 ? samples[0] : -samples[0]) << c.hz;
  }

  // A tone that cannot be heard or sampled is silence of its length; no length, no samples.
  for (const int hz : {0, 19, 11026, 20000}) {
    const std::vector<int16_t> samples = SquareWave(hz, 2, kRate);
    EXPECT_EQ(samples.size(), 2423u) << hz;
    for (const int16_t s : samples) ASSERT_EQ(s, 0) << hz;
  }
  EXPECT_TRUE(SquareWave(2000, 0, kRate).empty());
  EXPECT_TRUE(SquareWave(2000, -1, kRate).empty());
}

}  // namespace
}  // namespace kuku
