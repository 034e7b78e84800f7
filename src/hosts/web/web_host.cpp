#include "hosts/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "report/report_file.h"

namespace kuku {

namespace {

// The JavaScript half: each call hands over to web_host.js.
EM_ASYNC_JS(void, kuku_open_folder, (const char* folder),
            { await Module.kukuHost.openFolder(UTF8ToString(folder)); });
EM_ASYNC_JS(double, kuku_sleep_ticks, (double start, double tick, double most),
            { return await Module.kukuHost.sleepTicks(start, tick, most); });
EM_JS(int, kuku_take_input, (int* event), { return Module.kukuHost.takeInput(event); });
EM_JS(double, kuku_time_of_day, (), { return Module.kukuHost.timeOfDay(); });
EM_JS(void, kuku_present, (const uint8_t* rgba, const char* text, bool blink_shown),
      { Module.kukuHost.present(rgba, UTF8ToString(text), blink_shown); });
EM_JS(void, kuku_tone, (int hz, int duration), { Module.kukuHost.tone(hz, duration); });
EM_JS(void, kuku_ended, (int exit_code), { Module.kukuHost.ended(exit_code); });

constexpr double kTickMs = 1000.0 / kTicksPerSecond;
constexpr size_t kPixels = static_cast<size_t>(kScreenWidth) * kScreenHeight;

class WebHost : public Host {
 public:
  WebHost() : rgb_(kPixels), rgba_(kPixels * 4) {}

  uint64_t AwaitTicks(const ScreenView& view, uint64_t most,
                      std::vector<InputEvent>& arrived) override {
    (void)view;
    const double now = emscripten_get_now();
    // A late tick (a page in the background) starts the count afresh.
    if (next_tick_ < now - kTickMs) next_tick_ = now;
    // Asleep through the quiet ticks, woken at the tick that takes input.
    const auto passed = static_cast<uint64_t>(
        kuku_sleep_ticks(next_tick_, kTickMs, static_cast<double>(std::max<uint64_t>(most, 1))));
    next_tick_ += static_cast<double>(passed) * kTickMs;
    TakeInput(arrived);
    return passed;
  }

  double TimeOfDay() const override { return kuku_time_of_day(); }

  void Present(const ScreenView& view) override {
    const bool blink_shown = view.BlinkVisible();
    view.Compose(rgb_.data(), blink_shown);
    for (size_t i = 0; i < kPixels; ++i) {
      rgba_[4 * i] = static_cast<uint8_t>(rgb_[i] >> 16);
      rgba_[4 * i + 1] = static_cast<uint8_t>(rgb_[i] >> 8);
      rgba_[4 * i + 2] = static_cast<uint8_t>(rgb_[i]);
      rgba_[4 * i + 3] = 0xFF;
    }
    kuku_present(rgba_.data(), view.TextDump().c_str(), blink_shown);
  }

  void Tone(int hz, int duration) override { kuku_tone(hz, duration); }

  void Ended(int exit_code) override {
    if (ended_) return;
    ended_ = true;
    kuku_ended(exit_code);
  }

 private:
  // The page's input since the last tick, in the order it came.
  void TakeInput(std::vector<InputEvent>& arrived) {
    std::array<int, 4> event{};  // kind, x, y, button or key
    while (kuku_take_input(event.data()) != 0) {
      const auto [kind, x, y, code] = event;
      switch (kind) {
        case 0:
          // Motion within one tick adds up, as the driver's counters do between samples.
          if (!arrived.empty() && arrived.back().kind == InputEvent::Kind::kMotion) {
            arrived.back().x += x;
            arrived.back().y += y;
          } else {
            arrived.push_back(InputEvent::Motion(x, y));
          }
          break;
        case 1:
          arrived.push_back(InputEvent::MoveTo(x, y));
          break;
        case 2:
        case 3:
          arrived.push_back(
              InputEvent::Button(kind == 2, code == 1 ? MouseButton::kRight : MouseButton::kLeft));
          break;
        case 4:
          arrived.push_back(InputEvent::Key(code));
          break;
        default:
          break;
      }
    }
  }

  double next_tick_ = 0;
  std::vector<uint32_t> rgb_;
  std::vector<uint8_t> rgba_;
  bool ended_ = false;
};

}  // namespace

// The report for parents from the folder's practice log and progress file, as kuku report
// writes it on the desktop, into a page outside the folder; 0 once written.
extern "C" EMSCRIPTEN_KEEPALIVE int kuku_write_report() {
  return WriteReport(kWebFolder, kWebReportPage);
}

void OpenWebFolder() {
  kuku_open_folder(kWebFolder);
}

std::unique_ptr<Host> MakeWebHost() {
  return std::make_unique<WebHost>();
}

}  // namespace kuku
