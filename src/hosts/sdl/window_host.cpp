// The window host: real time in ticks of 1/60 s, SDL's window, mouse, keyboard and audio.
// Between ticks it sleeps in SDL's event wait, so a program that polls costs next to nothing.
#include "hosts/sdl/window_host.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "hosts/sdl/tone_player.h"
#include "hosts/sdl/window_display.h"
#include "hosts/sdl/window_input.h"
#include "platform/runtime_error.h"

namespace kuku {

namespace {

using Clock = std::chrono::steady_clock;
constexpr Clock::duration kTick = std::chrono::duration_cast<Clock::duration>(
    std::chrono::duration<double>(1.0 / kTicksPerSecond));
// How long a run-time error's message stays up when nobody dismisses it.
constexpr auto kErrorShownFor = std::chrono::seconds(10);

class WindowHost : public Host {
 public:
  WindowHost()
      : started_(Clock::now()), report_first_frame_(std::getenv("KUKU_BENCH") != nullptr) {}
  ~WindowHost() override {
    // The window and the audio device go before SDL itself.
    tones_.reset();
    display_.reset();
    SDL_Quit();
  }

  bool Open(const WindowOptions& options, std::string& error) {
    // Motion counts are the mouse's own, whatever the window's scale: one count, one pixel.
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = std::string("cannot start the window system: ") + SDL_GetError();
      return false;
    }
    display_ = std::make_unique<WindowDisplay>();
    if (!display_->Open(options.full_screen, error)) return false;
    // Keys are read as keys: an input method that composes text must not swallow them.
    SDL_StopTextInput();
    SDL_EventState(SDL_TEXTINPUT, SDL_DISABLE);
    SDL_EventState(SDL_TEXTEDITING, SDL_DISABLE);
    // The mouse moves the driver's position by its counts, not the system's pointer.
    if (SDL_SetRelativeMouseMode(SDL_TRUE) != 0) {
      std::fprintf(stderr, "kuku: the mouse is not captured: %s\n", SDL_GetError());
    }
    tones_ = std::make_unique<TonePlayer>();
    tones_->Open();
    return true;
  }

  uint64_t AwaitTicks(const ScreenView& view, uint64_t most,
                      std::vector<InputEvent>& arrived) override {
    (void)view;
    (void)most;
    const Clock::time_point now = Clock::now();
    // A late tick starts the count afresh instead of hurrying through the ones missed.
    if (next_tick_ < now - kTick) next_tick_ = now;
    next_tick_ += kTick;
    SDL_Event event;
    for (;;) {
      // What arrived is taken even by a tick that is already due.
      while (SDL_PollEvent(&event) != 0) Take(event, arrived);
      const auto left = next_tick_ - Clock::now();
      if (left <= Clock::duration::zero()) break;
      const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
      if (SDL_WaitEventTimeout(&event, static_cast<int>(ms)) != 0) Take(event, arrived);
    }
    return 1;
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
    if (report_first_frame_) {
      report_first_frame_ = false;
      std::fprintf(stderr, "kuku: first frame after %.3f s\n",
                   std::chrono::duration<double>(Clock::now() - started_).count());
    }
  }

  void Tone(int hz, int duration) override { tones_->Play(hz, duration); }

  void Ended(int exit_code) override {
    if (exit_code != kExitFailure) return;
    // The error's message is on the screen: leave it there to be read.
    const Clock::time_point until = Clock::now() + kErrorShownFor;
    for (;;) {
      const auto left = until - Clock::now();
      if (left <= Clock::duration::zero()) return;
      SDL_Event event;
      const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
      if (SDL_WaitEventTimeout(&event, static_cast<int>(ms)) == 0) continue;
      switch (event.type) {
        case SDL_QUIT:
        case SDL_MOUSEBUTTONDOWN:
          return;
        case SDL_KEYDOWN:
          // A key held from before does not dismiss the message by repeating.
          if (!TakeFullScreenKey(event.key) && event.key.repeat == 0) return;
          break;
        case SDL_WINDOWEVENT:
          TakeWindowEvent(event.window);
          break;
        default:
          break;
      }
    }
  }

 private:
  void Take(const SDL_Event& event, std::vector<InputEvent>& arrived) {
    if (TakeMouseEvent(event, arrived)) return;
    switch (event.type) {
      case SDL_QUIT:
        // Closing the window ends the program where it stands; nothing is saved.
        throw ProgramEnd{kExitEnded};
      case SDL_KEYDOWN:
        if (TakeFullScreenKey(event.key)) break;
        if (const std::optional<int> code = KeyCode(event.key.keysym)) {
          arrived.push_back(InputEvent::Key(*code));
        }
        break;
      case SDL_WINDOWEVENT:
        TakeWindowEvent(event.window);
        break;
      default:
        break;
    }
  }

  // F11 belongs to the host: it switches between full-screen and a window.
  bool TakeFullScreenKey(const SDL_KeyboardEvent& key) {
    if (key.keysym.sym != SDLK_F11) return false;
    if (key.repeat == 0) display_->ToggleFullScreen();
    return true;
  }

  void TakeWindowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESTORED:
        display_->Redraw();
        break;
      default:
        break;
    }
  }

  Clock::time_point started_;
  Clock::time_point next_tick_{};
  bool report_first_frame_;
  std::unique_ptr<WindowDisplay> display_;
  std::unique_ptr<TonePlayer> tones_;
};

}  // namespace

std::unique_ptr<Host> MakeWindowHost(const WindowOptions& options, std::string& error) {
  auto host = std::make_unique<WindowHost>();
  if (!host->Open(options, error)) return nullptr;
  return host;
}

}  // namespace kuku
