// The machine the program runs on: screen, text layer, mouse driver, keyboard, timer, tones,
// random generator and files, over a host. Everything that blocks goes through the host's
// AwaitTicks.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/frame.h"
#include "platform/host.h"
#include "platform/keyboard_pointer.h"
#include "platform/mouse_driver.h"
#include "platform/random_generator.h"
#include "platform/screen.h"
#include "platform/text_layer.h"
#include "texts/language.h"

namespace kuku {

inline constexpr int kNoKey = -1;

// The local date with the time of day.
struct LocalTime {
  CalendarDate date;
  float seconds = 0;  // since midnight, as the timer reads it
};

class Machine : public ScreenView {
 public:
  Machine(Host& host, std::filesystem::path folder);

  Screen screen;
  TextLayer text;
  MouseDriver mouse;
  RandomGenerator random;
  Files files;
  // The language of every text the program shows.
  Language language = Language::kJapanese;

  // Text layer and graphics: rows blank, pixels 0, text cursor home, last point (320, 200).
  void ClearScreen();

  // Returns after n seconds, or as soon as a key is pressed during the wait; the key stays
  // in the keyboard buffer. Mouse buttons do not end a wait.
  void Wait(int seconds);
  // Queues a tone; duration in units of 1/18.2 s. Returns at once.
  void Tone(int hz, int duration);
  // Seconds since midnight with 1/100 s resolution.
  float Timer() const;
  // The local date and the timer, read as one.
  LocalTime Now() const;
  // The next key from the keyboard buffer, taken out of it, or kNoKey.
  int ReadKey();
  // Whether the host asked for today's practice (InputEvent::kToday) since the last call;
  // the ask is taken with the answer.
  bool TakeTodayAsked();

  // Shows the frame if it changed, blocks until the next tick and takes the input that
  // arrived: keys into the buffer, mouse input to the driver, then the driver's tick.
  // When the program changed and saw nothing new since the last tick and the driver has
  // nothing pending, the ticks until the next blink or input are all alike: the host may
  // pass them at once, and the program polls once for all of them. Its polling loops keep
  // no count of their own, so they cannot tell.
  void AwaitTick();
  uint64_t Ticks() const { return ticks_; }  // for the tests

  // Where the screen's targets are, for the keys that move the cursor among them (none once
  // the driver is removed); the host hears when what they are for changes.
  void SetPointerTargets(PointerTargets targets);
  const KeyboardPointer& Pointer() const { return pointer_; }  // for the tests

  // Typed text of any script while on (Host::TextInput); the characters come as keys.
  void TextInput(bool on) { host_.TextInput(on); }

  // Shows the last frame and tells the host the program ends.
  void End(int exit_code);

  // The program says whether an Escape would end the drill now; the host may offer it.
  void OfferEscape(bool offered) { escape_offered_ = offered; }
  // The program says which question its screen asks, for a host that reads it out.
  void Ask(const AskedQuestion& asked) { asked_ = asked; }

  // ScreenView
  void Compose(uint32_t* rgb, bool blink_visible) const override;
  FrameUpdate UpdateFrame() const override;
  std::string TextDump() const override;
  bool BlinkVisible() const override;
  void Blinking(BlinkingText& blinking) const override;
  bool EscapeOffered() const override { return escape_offered_; }
  AskedQuestion Asked() const override { return asked_; }

 private:
  // What the program changed or saw between two ticks: the pictures, the driver's
  // settings, the tones, timer readings, keys taken and random draws.
  struct Activity {
    uint64_t screen = 0, text = 0, mouse = 0, mouse_settings = 0, services = 0;
    uint32_t random = 0;
    bool operator==(const Activity&) const = default;
  };

  // Shows the frame if it changed and lets the host pass one tick or more, up to `end` at
  // the most; takes their input. True when a key was pressed.
  bool NextTick(uint64_t end);
  // How many ticks the host may pass at once without the program noticing, up to `end`.
  uint64_t AlikeTicks(uint64_t end) const;
  Activity CurrentActivity() const;
  // Takes this tick's input: keys into the buffer and to the keyboard's pointer, mouse input
  // to the driver, then the driver's tick.
  void TakeInput();
  void PresentIfChanged();

  Host& host_;
  KeyboardPointer pointer_;
  bool waiting_ = false;  // in a Wait, which a key ends
  std::deque<int> keys_;
  bool today_asked_ = false;
  std::vector<InputEvent> arrived_;
  uint64_t ticks_ = 0;
  // Tones, timer readings and keys taken; grows with each.
  mutable uint64_t services_ = 0;
  // As of the end of the last tick; nothing before the first one.
  std::optional<Activity> after_tick_;
  bool escape_offered_ = false;
  AskedQuestion asked_;
  struct Shown {
    uint64_t screen = ~0ull, text = ~0ull, mouse = ~0ull;
    bool cursor = false, blink = false;
  } shown_;
  // The hosts' frame, composed on demand: what was drawn since it was last composed waits in
  // drawn_ with what the screen and the text layer hold as changed.
  mutable ComposedFrame frame_;
  mutable PixelBox drawn_;
  mutable uint64_t framed_text_ = ~0ull;
};

// The timer in whole seconds since midnight, an exact half to the even second.
int32_t TimerSeconds(const Machine& m);

}  // namespace kuku
