// What a host gives the machine: time, input, display and sound. Each host under src/hosts/
// implements it, and the head of its main.cpp lists how it does each duty; nothing else in
// the program knows where these come from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/calendar.h"
#include "platform/file_turns.h"
#include "platform/host_codes.h"
#include "platform/mouse_driver.h"
#include "platform/pointer_targets.h"

namespace kuku {

inline constexpr int kTicksPerSecond = 60;
inline constexpr int kSecondsPerDay = 86400;

// The keys the program knows by name (kKeyEnter ...), from the table in host_codes.h; any
// other key is its character's code.
#define KUKU_KEY_NAME(name, code, word, browser, repeats) inline constexpr int kKey##name = code;
KUKU_NAMED_KEYS(KUKU_KEY_NAME)
#undef KUKU_KEY_NAME

// Whether a host passes on the repeats of a key held down (Enter and Space are clicks).
constexpr bool KeyRepeats(int code) {
#define KUKU_KEY_REPEATS(name, code_, word, browser, repeats) \
  if (code == code_) return repeats;
  KUKU_NAMED_KEYS(KUKU_KEY_REPEATS)
#undef KUKU_KEY_REPEATS
  return true;
}

// Input in the program's own vocabulary.
struct InputEvent {
#define KUKU_INPUT_KIND(name, word) name,
  enum class Kind { KUKU_INPUT_KINDS(KUKU_INPUT_KIND) };
#undef KUKU_INPUT_KIND
  Kind kind = Kind::kMotion;
  int x = 0;  // kMotion: counts moved; kMoveTo: screen pixel
  int y = 0;
  MouseButton button = MouseButton::kLeft;
  int key = 0;  // kKey: a named key (kKeyEnter ...) or a character's code

  static InputEvent Motion(int dx, int dy) {
    return {Kind::kMotion, dx, dy};
  }
  static InputEvent MoveTo(int x, int y) {
    return {Kind::kMoveTo, x, y};
  }
  static InputEvent Button(bool down, MouseButton which) {
    return {down ? Kind::kButtonDown : Kind::kButtonUp, 0, 0, which};
  }
  static InputEvent Key(int code) {
    return {Kind::kKey, 0, 0, MouseButton::kLeft, code};
  }
  static InputEvent Today() {
    return {Kind::kToday};
  }
};

// A frame for a host to show, as UpdateFrame gives it.
struct FrameUpdate {
  const uint32_t* rgb = nullptr;  // 640 x 400 pixels of 0xRRGGBB, valid until the next update
  PixelBox changed;               // every pixel that differs from the last update's frame
  bool text_changed = false;      // the text layer differs from the last update's
};

// Blinking text as a host may show it by itself while it sleeps through alike ticks: its box,
// its pixels in both phases, and the ticks at which it turns.
struct BlinkingText {
  PixelBox box;                  // empty when no text blinks
  std::vector<uint32_t> shown;   // 0xRRGGBB, the box's rows one after another: visible phase
  std::vector<uint32_t> hidden;  // and hidden
  bool visible = true;           // the phase it is in now
  uint64_t first_turn = 0;       // ticks until it next turns on or off
  uint64_t half_period = 0;      // ticks from one turn to the next
};

// How many kinds of input there are, for a host that reads them as numbers.
#define KUKU_COUNT_ONE(name, word) +1
inline constexpr int kInputKinds = 0 KUKU_INPUT_KINDS(KUKU_COUNT_ONE);
#undef KUKU_COUNT_ONE

// Appends the mouse's motion to the input of a tick: motion within one tick adds up, as the
// driver's counters do between two samples.
void AddMotion(std::vector<InputEvent>& arrived, int dx, int dy);

// The question that waits for its answer, as the program asks it: its two factors and which
// question of the round it is; all 0 when none waits.
struct AskedQuestion {
  int multiplicand = 0, multiplier = 0;
  int number = 0, of = 0;  // the question's number in its round, 1..of
  bool operator==(const AskedQuestion&) const = default;
};

// What the machine shows, composed on demand.
class ScreenView {
 public:
  virtual ~ScreenView() = default;
  // 640 x 400 pixels of 0xRRGGBB: graphics, the mouse cursor over them, the text layer on
  // top; blinking text shown or not as asked.
  virtual void Compose(uint32_t* rgb, bool blink_visible) const = 0;
  // The frame as it is now, with blinking text in the phase it is in now, composed again only
  // where it changed since the last update: the whole screen the first time. A host that
  // shows frames goes by this one; Compose is for a whole picture at once.
  virtual FrameUpdate UpdateFrame() const = 0;
  // The text layer as UTF-8 rows.
  virtual std::string TextDump() const = 0;
  // Whether blinking text is in its visible phase now.
  virtual bool BlinkVisible() const = 0;
  // The blinking text as it is now and when it turns, for a host that shows it by itself
  // (Host::ShowsBlinking).
  virtual void Blinking(BlinkingText& blinking) const { blinking = {}; }
  // Whether an Escape now would end the drill at once (a question waits for its answer): a
  // host may offer a button that sends it, without knowing the screens.
  virtual bool EscapeOffered() const { return false; }
  // The question the screen asks while EscapeOffered() says one waits, for a host that says it
  // as words (a page's screen reader): the digits on the screen are pictures.
  virtual AskedQuestion Asked() const { return {}; }
};

class Host {
 public:
  virtual ~Host() = default;

  // Blocks until the next tick (1/60 s of the host's clock), appends the input that arrived
  // until then, and returns the number of ticks passed, 1..most. `most` > 1 says that the
  // program would spend the next `most` ticks unchanged if no input came: the host may then
  // pass up to that many at once, sleeping meanwhile, but stops at the first tick that brings
  // input. Passing one tick each time is always right.
  // May throw ProgramEnd: the window was closed, the script is used up.
  virtual uint64_t AwaitTicks(const ScreenView& view, uint64_t most,
                              std::vector<InputEvent>& arrived) = 0;
  // Whether, while it sleeps through alike ticks, the host turns blinking text on and off
  // by itself (from the view's Blinking()): then the program has nothing to do at a blink,
  // and the ticks across one are alike too. Otherwise alike ticks end at the next blink.
  virtual bool ShowsBlinking() const { return false; }
  // Seconds since midnight now, 0 <= t < kSecondsPerDay.
  virtual double TimeOfDay() const = 0;
  // The local date now, the day whose midnight TimeOfDay counts from. This one reads the
  // system clock, as a host on real time does; the headless host counts days of its own.
  virtual CalendarDate Today() const;
  // A new picture to show; called only when it changed.
  virtual void Present(const ScreenView& view) = 0;
  // Queues a square-wave tone; duration in units of 1/18.2 s (kToneUnitsPerSecond). Returns
  // at once.
  virtual void Tone(int hz, int duration) = 0;
  // What the screen's targets are for changed: a menu's choices, a question's answers, or
  // nothing to choose. A host may offer what fits (a way out while answers are up).
  virtual void TargetsChanged(TargetKind kind) { (void)kind; }
  // Whether the program reads typed text now (a child's name): while on, a host with an input
  // method passes each character typed, of any script, as a key of its code; keys that type
  // nothing still come as keys. Off again, keys are read as keys.
  virtual void TextInput(bool on) { (void)on; }
  // The program ends with this exit code (after its last frame was presented).
  virtual void Ended(int exit_code) { (void)exit_code; }
  // Where the program's steps on its folder's files take their turns; none when the files
  // take turns by themselves, as on the desktop.
  virtual FileTurns* Turns() { return nullptr; }
};

}  // namespace kuku
