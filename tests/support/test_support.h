// Shared fixtures: a host that runs the machine on virtual time with scripted input, and a
// scratch folder that is removed afterwards.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/text_layer.h"

namespace kuku::testing {

// A host whose ticks cost nothing: input is queued per tick, tones are recorded.
class FakeHost : public Host {
 public:
  struct ToneRequest {
    uint64_t tick;
    int hz;
    int duration;
  };

  // Input handed over at the given tick (1 = the first tick the program waits for).
  void At(uint64_t tick, InputEvent event) { scheduled_.push_back({tick, event}); }
  // Ends the run with ProgramEnd{exit_code} when the program waits past this tick.
  void StopAfter(uint64_t tick, int exit_code = 99) {
    stop_tick_ = tick;
    stop_code_ = exit_code;
  }
  // Called at every tick before its input is handed over.
  std::function<void(uint64_t tick)> on_tick;

  void AwaitTick(const ScreenView& view, std::vector<InputEvent>& arrived) override;
  double TimeOfDay() const override { return time_of_day_ + ticks_ / 60.0; }
  void Present(const ScreenView&) override { ++presents; }
  void Tone(int hz, int duration) override { tones.push_back({ticks_, hz, duration}); }
  void Ended(int exit_code) override { ended_with = exit_code; }

  uint64_t ticks() const { return ticks_; }
  void set_time_of_day(double seconds) { time_of_day_ = seconds; }

  std::vector<ToneRequest> tones;
  int presents = 0;
  int ended_with = -1;

 private:
  struct Scheduled {
    uint64_t tick;
    InputEvent event;
  };
  std::vector<Scheduled> scheduled_;
  uint64_t ticks_ = 0;
  uint64_t stop_tick_ = ~0ull;
  int stop_code_ = 99;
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

}  // namespace kuku::testing
