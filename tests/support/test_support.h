// Shared fixtures: a host that runs the machine on virtual time with scripted input, and a
// scratch folder that is removed afterwards.
#pragma once

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/text_layer.h"

namespace kuku::testing {

// A host whose ticks cost nothing: input is queued per tick; tones and the frames presented
// are recorded with the virtual tick at which they came, so that tests look at when things
// happen, not at how many times the host was asked to wait.
class FakeHost : public Host {
 public:
  struct ToneRequest {
    uint64_t tick;
    int hz;
    int duration;
  };
  // A frame as the host received it.
  struct Presented {
    uint64_t tick;     // the machine's tick count when it was presented
    bool blink_shown;  // blinking text in its visible phase
    std::string text;  // the text layer's rows
  };

  // A run that waits this long has hung: it ends with ProgramEnd{kHungExitCode}.
  static constexpr uint64_t kHangTicks = 1'000'000;
  static constexpr int kHungExitCode = 98;

  // Input handed over at the first tick at or after the given one (1 = the first tick the
  // program waits for).
  void At(uint64_t tick, InputEvent event);
  // Ends the run with ProgramEnd{exit_code} when the program waits past this tick.
  void StopAfter(uint64_t tick, int exit_code = 99) {
    stop_tick_ = tick;
    stop_code_ = exit_code;
  }
  // Called at every tick before its input is handed over, also at the ticks passed at once.
  std::function<void(uint64_t tick)> on_tick;
  // Passes one tick at each call, whatever the machine allows.
  bool one_tick_at_a_time = false;

  // Passes the ticks allowed, at most 600, up to the first one with input.
  uint64_t AwaitTicks(const ScreenView& view, uint64_t most,
                      std::vector<InputEvent>& arrived) override;
  double TimeOfDay() const override { return time_of_day_ + ticks_ / 60.0; }
  void Present(const ScreenView& view) override;
  void Tone(int hz, int duration) override { tones.push_back({ticks_, hz, duration}); }
  void Ended(int exit_code) override { ended_with = exit_code; }

  uint64_t ticks() const { return ticks_; }
  void set_time_of_day(double seconds) { time_of_day_ = seconds; }

  std::vector<ToneRequest> tones;
  std::vector<Presented> presented;
  int ended_with = -1;

  // The tick of the first frame presented at or after `from` whose text row (1-based)
  // holds `text` (or, with `holds` false, no longer holds it); 0 when there is none.
  uint64_t FirstPresentedAt(uint64_t from, int row, const std::string& text,
                            bool holds = true) const;

 private:
  struct Scheduled {
    uint64_t tick;
    InputEvent event;
  };
  std::vector<Scheduled> scheduled_;
  size_t delivered_ = 0;  // scheduled_ is kept in tick order; these came already
  uint64_t ticks_ = 0;
  uint64_t stop_tick_ = kHangTicks;
  int stop_code_ = kHungExitCode;
  double time_of_day_ = 36000.0;
};

// The characters of `width` text columns from (row, column): a double-byte character once,
// a blank cell as a space.
std::string CellsText(const TextLayer& text, int row, int column, int width);

InputEvent MoveTo(int x, int y);
InputEvent Down(MouseButton button = MouseButton::kLeft);
InputEvent Up(MouseButton button = MouseButton::kLeft);
InputEvent Key(int code);

// A fresh empty folder under the system's temporary folder, removed with the object.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  const std::filesystem::path& path() const { return path_; }
  std::vector<uint8_t> Read(const std::string& name) const;
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) const;

 private:
  std::filesystem::path path_;
};

// Sets (or, with nullopt, removes) an environment variable for the life of the object.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The names in a folder.
std::set<std::string> FolderNames(const std::filesystem::path& folder);

// The number of the run-time error that `action` raises, 0 for none.
int ErrorOf(const std::function<void()>& action);

}  // namespace kuku::testing
