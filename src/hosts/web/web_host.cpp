#include "hosts/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "names/child_name.h"
#include "platform/screen.h"
#include "report/report_file.h"
#include "report/report_page.h"
#include "runner/language_choice.h"

namespace kuku {

namespace {

// The JavaScript half: each call hands over to page/host.js, which hands on to the page's parts.
EM_ASYNC_JS(void, kuku_open_folder, (const char* folder),
            { await Module.kukuHost.openFolder(UTF8ToString(folder)); });
EM_ASYNC_JS(double, kuku_sleep_ticks, (double start, double tick, double most),
            { return await Module.kukuHost.sleepTicks(start, tick, most); });
EM_JS(int, kuku_take_input, (int* event), { return Module.kukuHost.takeInput(event); });
EM_JS(double, kuku_time_of_day, (), { return Module.kukuHost.timeOfDay(); });
EM_JS(void, kuku_present,
      (const uint8_t* rgba, int x, int y, int width, int height, const char* text,
       bool blink_shown),
      { Module.kukuHost.present(rgba, x, y, width, height, UTF8ToString(text), blink_shown); });
EM_JS(void, kuku_tone, (int hz, int duration), { Module.kukuHost.tone(hz, duration); });
EM_JS(void, kuku_ended, (int exit_code), { Module.kukuHost.ended(exit_code); });
EM_JS(void, kuku_targets, (int kind), { Module.kukuHost.targets(kind); });
EM_ASYNC_JS(void, kuku_begin_file_step, (const char* folder),
            { await Module.kukuHost.beginFileStep(UTF8ToString(folder)); });
EM_JS(void, kuku_end_file_step, (), { Module.kukuHost.endFileStep(); });
EM_JS(void, kuku_offer_escape, (bool offered), { Module.kukuHost.offerEscape(offered); });
// The folder the page's chooser gives, in bytes the program frees.
EM_ASYNC_JS(char*, kuku_choose_child, (), {
  const bytes = new TextEncoder().encode(await Module.kukuHost.chooseChild());
  const copy = _malloc(bytes.length + 1);
  HEAPU8.set(bytes, copy);
  HEAPU8[copy + bytes.length] = 0;
  return copy;
});

constexpr double kTickMs = 1000.0 / kTicksPerSecond;
constexpr uint64_t kLongestSleepTicks = uint64_t{3600} * kTicksPerSecond;
constexpr size_t kPixels = static_cast<size_t>(kScreenWidth) * kScreenHeight;
constexpr uint32_t kNoColour = 0xFF000000;

// Pixels left..right-1 of rows top..bottom-1; empty when right <= left.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The smallest box holding every pixel that differs between two frames.
Box ChangedBox(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after) {
  Box box{kScreenWidth, kScreenHeight, 0, 0};
  for (int y = 0; y < kScreenHeight; ++y) {
    const uint32_t* a = before.data() + static_cast<size_t>(y) * kScreenWidth;
    const uint32_t* b = after.data() + static_cast<size_t>(y) * kScreenWidth;
    int x = 0;
    while (x < kScreenWidth && a[x] == b[x]) ++x;
    if (x == kScreenWidth) continue;
    int last = kScreenWidth - 1;
    while (a[last] == b[last]) --last;
    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, last + 1), y + 1};
  }
  if (box.right <= box.left) return {};
  return box;
}

// Tabs of the page share the browser's storage: each step on the child's files waits for the
// child's lock and works on the latest stored copy, which the page writes back at its end.
class WebHost : public Host, public FileTurns {
 public:
  // Nothing is shown yet: every pixel of the first frame differs from "no colour".
  explicit WebHost(const std::filesystem::path& folder)
      : shown_(kPixels, kNoColour), next_(kPixels), rgba_(kPixels * 4), folder_(folder.string()) {}

  uint64_t AwaitTicks(const ScreenView& view, uint64_t most,
                      std::vector<InputEvent>& arrived) override {
    view_ = &view;
    // The page's button for Escape is there while an Escape would end the drill.
    if (view.EscapeOffered() != escape_offered_) {
      escape_offered_ = view.EscapeOffered();
      kuku_offer_escape(escape_offered_);
    }
    const double now = emscripten_get_now();
    // A late tick (a page in the background) starts the count afresh.
    if (next_tick_ < now - kTickMs) next_tick_ = now;
    // Asleep through the quiet ticks, woken at the tick that takes input. A program quiet
    // until input comes is woken once an hour, well within what a page's timer can wait.
    const uint64_t quiet = std::clamp<uint64_t>(most, 1, kLongestSleepTicks);
    const auto passed =
        static_cast<uint64_t>(kuku_sleep_ticks(next_tick_, kTickMs, static_cast<double>(quiet)));
    next_tick_ += static_cast<double>(passed) * kTickMs;
    TakeInput(arrived);
    return passed;
  }

  double TimeOfDay() const override { return kuku_time_of_day(); }

  // Only the box that changed is converted and drawn: a blinking line costs a few rows.
  void Present(const ScreenView& view) override {
    const bool blink_shown = view.BlinkVisible();
    view.Compose(next_.data(), blink_shown);
    const Box box = ChangedBox(shown_, next_);
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) {
        const size_t i = static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x);
        rgba_[4 * i] = static_cast<uint8_t>(next_[i] >> 16);
        rgba_[4 * i + 1] = static_cast<uint8_t>(next_[i] >> 8);
        rgba_[4 * i + 2] = static_cast<uint8_t>(next_[i]);
        rgba_[4 * i + 3] = 0xFF;
      }
    }
    shown_.swap(next_);
    kuku_present(rgba_.data(), box.left, box.top, box.right - box.left, box.bottom - box.top,
                 view.TextDump().c_str(), blink_shown);
  }

  void Tone(int hz, int duration) override { kuku_tone(hz, duration); }

  void TargetsChanged(TargetKind kind) override { kuku_targets(static_cast<int>(kind)); }

  void Ended(int exit_code) override {
    if (ended_) return;
    ended_ = true;
    kuku_ended(exit_code);
  }

  FileTurns* Turns() override { return this; }

  // The wait for the lock and the storage may take a moment: what the program drew before
  // the step (the praise that goes with its tone) is shown first.
  void Begin() override {
    if (view_ != nullptr) Present(*view_);
    kuku_begin_file_step(folder_.c_str());
  }
  void End() noexcept override { kuku_end_file_step(); }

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
  std::vector<uint32_t> shown_;  // 0xRRGGBB, as on the canvas
  std::vector<uint32_t> next_;
  std::vector<uint8_t> rgba_;  // the canvas's bytes
  std::string folder_;
  const ScreenView* view_ = nullptr;  // the program's, from its first tick on
  bool ended_ = false;
  bool escape_offered_ = false;  // as the page last heard it
};

}  // namespace

// The report for parents from the first child's practice log and progress file, as kuku
// report writes it on the desktop, into a page outside the folder; 0 once written.
extern "C" EMSCRIPTEN_KEEPALIVE int kuku_write_report() {
  std::error_code ignored;  // a folder that cannot be made fails the save, which says so
  std::filesystem::create_directories(std::filesystem::path(kWebReportPage).parent_path(), ignored);
  return WriteReport(kWebFolder, kWebReportPage,
                     KeptLanguage(kWebFolder).value_or(Language::kJapanese));
}

// The same of any child's folder. The page says
// whose it is (when the child has a name) and how the browser keeps the record (a
// ReportFrame::Storage).
extern "C" EMSCRIPTEN_KEEPALIVE int kuku_write_child_report(const char* folder, const char* child,
                                                            int storage) {
  std::error_code ignored;  // a folder that cannot be made fails the save, which says so
  std::filesystem::create_directories(std::filesystem::path(kWebReportPage).parent_path(), ignored);
  ReportFrame frame;
  frame.child = child;
  frame.storage = static_cast<ReportFrame::Storage>(storage);
  return WriteReport(folder, kWebReportPage, KeptLanguage(folder).value_or(Language::kJapanese),
                     frame);
}

// A name typed in the chooser, checked as the desktop's --child is: "+" and the name as the
// folder is called, or "-" and what is wrong. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kuku_check_child_name(const char* text, int length) {
  static std::string answer;
  std::string name;
  std::string error;
  const bool valid =
      CheckChildName(std::string_view(text, static_cast<size_t>(length)), name, error);
  answer = valid ? "+" + name : "-" + error;
  return answer.c_str();
}

void OpenWebFolder() {
  kuku_open_folder(kWebFolder);
}

std::string ChooseChildFolder() {
  char* chosen = kuku_choose_child();
  std::string folder(chosen);
  std::free(chosen);
  return folder;
}

std::unique_ptr<Host> MakeWebHost(const std::filesystem::path& folder) {
  return std::make_unique<WebHost>(folder);
}

}  // namespace kuku
