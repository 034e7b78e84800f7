// The window host: real time in ticks of 1/60 s, SDL's window, mouse, keyboard and audio.
// It sleeps in SDL's event wait until input comes or the machine's next tick that can change
// anything, so a program that polls costs next to nothing; input ends the tick it comes in
// at once, so the frame that shows it follows without waiting for the tick's end.
#include "hosts/sdl/window_host.h"

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "hosts/sdl/tick_clock.h"
#include "hosts/sdl/tone_player.h"
#include "hosts/sdl/window_display.h"
#include "hosts/sdl/window_input.h"
#include "platform/runtime_error.h"
#include "texts/text_width.h"

namespace kuku {

namespace {

using Clock = TickClock::Clock;
// The longest sleep: well within the 30 s after which SDL keeps the screen saver away.
constexpr uint64_t kLongestSleepTicks = 10 * kTicksPerSecond;
// Longer than closing the sound device takes (about two of its 23 ms buffers).
constexpr auto kClosingSoundTakes = std::chrono::milliseconds(100);
// How long a run-time error's message stays up when nobody dismisses it.
constexpr auto kErrorShownFor = std::chrono::seconds(10);

class WindowHost : public Host {
 public:
  WindowHost() : started_(Clock::now()), bench_(std::getenv("KUKU_BENCH") != nullptr) {}
  ~WindowHost() override {
    // The window and the audio device go before SDL itself, and the hang-up handler before
    // SDL's own of SIGTERM that it relies on.
    tones_.reset();
    display_.reset();
    sigaction(SIGHUP, &hang_up_before_, nullptr);
    SDL_Quit();
  }

  bool Open(const WindowOptions& options, std::string& error, int& failure_code) {
    // Motion counts are the mouse's own, whatever the window's scale: one count, one pixel.
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = std::string("cannot start the window system: ") + SDL_GetError();
      return false;
    }
    TakeHangUpAsQuit();
    // A window nobody can see: SDL fell back on a driver that shows nothing.
    const std::string driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || asked[0] == '\0')) {
      error = MissingDisplay(nullptr, nullptr, nullptr);
      failure_code = kExitBadInput;
      return false;
    }
    display_ = std::make_unique<WindowDisplay>();
    if (!display_->Open(options.full_screen, error)) return false;
    // Keys are read as keys: an input method that composes text must not swallow them.
    SDL_StopTextInput();
    SDL_EventState(SDL_TEXTINPUT, SDL_DISABLE);
    SDL_EventState(SDL_TEXTEDITING, SDL_DISABLE);
    absolute_pointer_ = options.absolute_pointer;
    if (absolute_pointer_) {
      // The drill draws its own cursor where the system's pointer is.
      SDL_ShowCursor(SDL_DISABLE);
    } else {
      // The mouse moves the driver's position by its counts, not the system's pointer.
      CaptureMouse(true);
    }
    tones_ = std::make_unique<TonePlayer>();
    return true;
  }

  uint64_t AwaitTicks(const ScreenView&, uint64_t most, std::vector<InputEvent>& arrived) override {
    ticks_.Begin(Clock::now(), std::min(most, kLongestSleepTicks));
    input_at_ = {};  // the input before did not change the picture
    const size_t before = arrived.size();
    for (;;) {
      // What arrived is taken even by a tick that is already due.
      TakeEvents(arrived, true);
      const Clock::time_point now = Clock::now();
      const bool input_came = arrived.size() > before;
      if (input_came && input_at_ == Clock::time_point{}) input_at_ = now;
      // Closing the sound device waits for SDL's audio thread: only while no tick is near.
      if (!input_came && ticks_.WakeBy(false) - now > kClosingSoundTakes) tones_->CloseIfDue(now);
      if (const uint64_t passed = ticks_.Passed(now, input_came); passed > 0) return passed;
      Clock::time_point until = ticks_.WakeBy(input_came);
      if (tones_->CloseDue() > now) until = std::min(until, tones_->CloseDue());
      WaitForEvent(until);
    }
  }

  double TimeOfDay() const override {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const double fraction =
        std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(seconds))
            .count();
    const double t = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
    return t < kSecondsPerDay ? t : kSecondsPerDay - 0.01;  // a leap second stays within the day
  }

  void Present(const ScreenView& view) override {
    display_->Show(view);
    if (!first_frame_shown_) {
      first_frame_shown_ = true;
      if (bench_) {
        std::fprintf(stderr, "kuku: first frame after %.3f s\n", SecondsSince(started_));
      }
      // Ready for the first tone, once the first picture is up.
      tones_->Open();
    }
    if (bench_ && input_at_ != Clock::time_point{}) {
      std::fprintf(stderr, "kuku: frame %.2f ms after input\n", 1000.0 * SecondsSince(input_at_));
    }
    input_at_ = {};
  }

  void Tone(int hz, int duration) override { tones_->Play(hz, duration); }

  // A name is typed through the input method, in any script; keys are keys again after it.
  void TextInput(bool on) override {
    text_input_ = on;
    SDL_EventState(SDL_TEXTINPUT, on ? SDL_ENABLE : SDL_DISABLE);
    if (on) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }

  void Ended(int exit_code) override {
    if (exit_code != kExitFailure) return;
    // The error's message is on the screen: leave it there to be read, until a click or a
    // key dismisses it. A key held from before does not dismiss it by repeating.
    const Clock::time_point until = Clock::now() + kErrorShownFor;
    try {
      std::vector<InputEvent> arrived;
      while (Clock::now() < until) {
        WaitForEvent(until);
        TakeEvents(arrived, false);
        for (const InputEvent& input : arrived) {
          if (input.kind == InputEvent::Kind::kButtonDown || input.kind == InputEvent::Kind::kKey) {
            return;
          }
        }
        arrived.clear();
      }
    } catch (const ProgramEnd&) {
      // The window was closed.
    }
  }

 private:
  static double SecondsSince(Clock::time_point then) {
    return std::chrono::duration<double>(Clock::now() - then).count();
  }

  // Sleeps until an event is waiting or the time has come; the event stays queued.
  static void WaitForEvent(Clock::time_point until) {
    const auto left = until - Clock::now();
    if (left <= Clock::duration::zero()) return;
    const auto ms = std::min<int64_t>(std::chrono::ceil<std::chrono::milliseconds>(left).count(),
                                      1000 * kLongestSleepTicks / kTicksPerSecond);
    SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
  }

  // Takes every event waiting: input in the program's own vocabulary into `arrived`, what
  // only the window needs (F11, uncovering, resizing) handled here. Key repeats are keys
  // only when `repeats` says so, and never those of Enter and Space.
  void TakeEvents(std::vector<InputEvent>& arrived, bool repeats) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      if (TakeMouseEvent(event, display_->Pointer(absolute_pointer_), arrived)) continue;
      switch (event.type) {
        case SDL_QUIT:
          // Closing the window ends the program where it stands; nothing is saved.
          throw ProgramEnd{kExitEnded};
        case SDL_KEYDOWN:
          if (event.key.keysym.sym == SDLK_F11) {
            // F11 belongs to the host: it switches between full-screen and a window.
            if (event.key.repeat == 0) display_->ToggleFullScreen();
            break;
          }
          if (const std::optional<int> code = KeyCode(event.key.keysym)) {
            if (event.key.repeat != 0 && !(repeats && KeyRepeats(*code))) break;
            // While text is typed, the text's own event brings the character.
            if (text_input_ && IsTypedCharacter(*code)) break;
            arrived.push_back(InputEvent::Key(*code));
          }
          break;
        case SDL_TEXTINPUT:
          if (!text_input_) break;
          for (const char32_t c : DecodeUtf8(event.text.text)) {
            arrived.push_back(InputEvent::Key(static_cast<int>(c)));
          }
          break;
        case SDL_WINDOWEVENT:
          switch (event.window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESTORED:
              display_->Redraw();
              break;
            // The captured mouse is the desktop's again while another window has the focus.
            case SDL_WINDOWEVENT_FOCUS_LOST:
              if (!absolute_pointer_) CaptureMouse(false);
              break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
              if (!absolute_pointer_) CaptureMouse(true);
              break;
            default:
              break;
          }
          break;
        default:
          break;
      }
    }
  }

  void CaptureMouse(bool captured) {
    if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0 && captured &&
        !said_not_captured_) {
      said_not_captured_ = true;
      std::fprintf(stderr, "kuku: the mouse is not captured: %s\n", SDL_GetError());
    }
  }

  // A closed terminal or a logout (SIGHUP) ends the program as SIGTERM does: SDL turns SIGTERM
  // into its quit event, and raising it is safe in a signal handler. A hang-up ignored from
  // the start (nohup) stays ignored.
  void TakeHangUpAsQuit() {
    sigaction(SIGHUP, nullptr, &hang_up_before_);
    if (hang_up_before_.sa_handler == SIG_IGN) return;
    struct sigaction quit {};
    quit.sa_handler = [](int) { std::raise(SIGTERM); };
    sigemptyset(&quit.sa_mask);
    sigaction(SIGHUP, &quit, nullptr);
  }

  struct sigaction hang_up_before_ {};
  Clock::time_point started_;
  TickClock ticks_;
  Clock::time_point input_at_{};  // of the first input not yet shown
  bool bench_;
  bool first_frame_shown_ = false;
  bool absolute_pointer_ = false;
  bool text_input_ = false;  // a name is being typed
  bool said_not_captured_ = false;
  std::unique_ptr<WindowDisplay> display_;
  std::unique_ptr<TonePlayer> tones_;
};

}  // namespace

std::unique_ptr<Host> MakeWindowHost(const WindowOptions& options, std::string& error,
                                     int& failure_code) {
  failure_code = kExitFailure;
  auto host = std::make_unique<WindowHost>();
  if (!host->Open(options, error, failure_code)) return nullptr;
  return host;
}

}  // namespace kuku
