#include "hosts/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "names/child_name.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "practice/todays_files.h"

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
      {
        Module.kukuHost.present(rgba, x, y, width, height, text ? UTF8ToString(text) : null,
                                blink_shown);
      });
// Both phases of the blinking text, one after the other, for the page to turn by itself
// through the sleep that follows.
EM_JS(void, kuku_blinking,
      (const uint8_t* rgba, int x, int y, int width, int height, bool visible, double first_turn,
       double half_period),
      { Module.kukuHost.blinking(rgba, x, y, width, height, visible, first_turn, half_period); });
EM_JS(void, kuku_tone, (int hz, int duration), { Module.kukuHost.tone(hz, duration); });
EM_JS(void, kuku_ended, (int exit_code), { Module.kukuHost.ended(exit_code); });
EM_JS(void, kuku_targets, (int kind), { Module.kukuHost.targets(kind); });
EM_ASYNC_JS(void, kuku_begin_file_step, (const char* folder),
            { await Module.kukuHost.beginFileStep(UTF8ToString(folder)); });
EM_JS(void, kuku_end_file_step, (), { Module.kukuHost.endFileStep(); });
EM_JS(bool, kuku_storing, (), { return !Module.kukuHost.stored(); });
EM_ASYNC_JS(void, kuku_await_stored, (), { await Module.kukuHost.whenStored(); });
EM_JS(void, kuku_offer_escape, (bool offered, int a, int b, int number, int of),
      { Module.kukuHost.offerEscape(offered, a, b, number, of); });
// The folder the page's chooser gives, in bytes the program frees.
EM_ASYNC_JS(char*, kuku_choose_child, (), {
  const bytes = new TextEncoder().encode(await Module.kukuHost.chooseChild());
  const copy = _malloc(bytes.length + 1);
  HEAPU8.set(bytes, copy);
  HEAPU8[copy + bytes.length] = 0;
  return copy;
});

// Whether the child chose today's practice on the chooser, to play before the menu.
EM_JS(int, kuku_today_first, (), { return Module.kukuHost.todayFirst() ? 1 : 0; });

constexpr double kTickMs = 1000.0 / kTicksPerSecond;
constexpr uint64_t kLongestSleepTicks = uint64_t{3600} * kTicksPerSecond;
constexpr size_t kPixels = static_cast<size_t>(kScreenWidth) * kScreenHeight;

// A pixel of 0xRRGGBB as the canvas's four bytes; returns where the next one goes.
uint8_t* PutRgba(uint32_t rgb, uint8_t* out) {
  *out++ = static_cast<uint8_t>(rgb >> 16);
  *out++ = static_cast<uint8_t>(rgb >> 8);
  *out++ = static_cast<uint8_t>(rgb);
  *out++ = 0xFF;
  return out;
}

// Tabs of the page share the browser's storage: each step on the child's files waits for the
// child's lock and works on the latest stored copy, which the page writes back at its end.
class WebHost : public Host, public FileTurns {
 public:
  explicit WebHost(const std::filesystem::path& folder)
      : rgba_(kPixels * 4), folder_(folder.string()) {}

  uint64_t AwaitTicks(const ScreenView& view, uint64_t most,
                      std::vector<InputEvent>& arrived) override {
    view_ = &view;
    // A frame held back while files were being stored is shown once they are.
    if (held_) {
      kuku_await_stored();
      held_ = false;
      Present(view);
    }
    // The page's button for Escape is there while an Escape would end the drill, and the page
    // says the question that waits.
    const AskedQuestion asked = view.EscapeOffered() ? view.Asked() : AskedQuestion{};
    if (view.EscapeOffered() != escape_offered_ || asked != asked_) {
      escape_offered_ = view.EscapeOffered();
      asked_ = asked;
      kuku_offer_escape(escape_offered_, asked.multiplicand, asked.multiplier, asked.number,
                        asked.of);
    }
    const double now = emscripten_get_now();
    // A late tick (a page in the background) starts the count afresh.
    if (next_tick_ < now - kTickMs) next_tick_ = now;
    // Asleep through the quiet ticks, woken at the tick that takes input. A program quiet
    // until input comes is woken once an hour, well within what a page's timer can wait.
    const uint64_t quiet = std::clamp<uint64_t>(most, 1, kLongestSleepTicks);
    // Through quiet ticks the page turns blinking text by itself: a menu left alone sleeps
    // until input comes, not from blink to blink.
    if (quiet > 1) HandBlinking(view);
    const auto passed =
        static_cast<uint64_t>(kuku_sleep_ticks(next_tick_, kTickMs, static_cast<double>(quiet)));
    next_tick_ += static_cast<double>(passed) * kTickMs;
    TakeInput(arrived);
    return passed;
  }

  double TimeOfDay() const override { return kuku_time_of_day(); }

  bool ShowsBlinking() const override { return true; }

  // Only the box that changed is converted and drawn, its rows one after another: a blinking
  // line costs a few rows. The text goes to the page only when it changed.
  // What the program drew since a step on its files (a praise, a set's praise) is shown only
  // once the step's files are stored: a page closed at the praise keeps what it praises.
  void Present(const ScreenView& view) override {
    if (kuku_storing()) {
      held_ = true;
      return;
    }
    const FrameUpdate frame = view.UpdateFrame();
    const PixelBox& box = frame.changed;
    uint8_t* out = rgba_.data();
    for (int y = box.top; y < box.bottom; ++y) {
      const uint32_t* in = frame.rgb + static_cast<size_t>(y) * kScreenWidth;
      for (int x = box.left; x < box.right; ++x) out = PutRgba(in[x], out);
    }
    const std::string text = frame.text_changed ? view.TextDump() : std::string();
    kuku_present(rgba_.data(), box.left, box.top, box.Width(), box.Height(),
                 frame.text_changed ? text.c_str() : nullptr, view.BlinkVisible());
  }

  void Tone(int hz, int duration) override { kuku_tone(hz, duration); }

  void TargetsChanged(TargetKind kind) override { kuku_targets(static_cast<int>(kind)); }

  void Ended(int exit_code) override {
    if (ended_) return;
    ended_ = true;
    kuku_ended(exit_code);
  }

  FileTurns* Turns() override { return this; }

  void Begin() override { kuku_begin_file_step(folder_.c_str()); }
  void End() noexcept override { kuku_end_file_step(); }

 private:
  void HandBlinking(const ScreenView& view) {
    view.Blinking(blinking_);
    const PixelBox& box = blinking_.box;
    if (box.Empty()) return;
    blink_rgba_.resize(2 * 4 * blinking_.shown.size());
    uint8_t* out = blink_rgba_.data();
    for (const std::vector<uint32_t>* phase : {&blinking_.shown, &blinking_.hidden}) {
      for (const uint32_t pixel : *phase) out = PutRgba(pixel, out);
    }
    kuku_blinking(blink_rgba_.data(), box.left, box.top, box.Width(), box.Height(),
                  blinking_.visible, static_cast<double>(blinking_.first_turn),
                  static_cast<double>(blinking_.half_period));
  }

  // The page's input since the last tick, in the order it came.
  void TakeInput(std::vector<InputEvent>& arrived) {
    std::array<int, 4> event{};  // kind, x, y, button or key
    while (kuku_take_input(event.data()) != 0) {
      const auto [kind, x, y, code] = event;
      // The page numbers the kinds and buttons by the program's own tables (codes.js).
      if (kind < 0 || kind >= kInputKinds) continue;
      switch (static_cast<InputEvent::Kind>(kind)) {
        case InputEvent::Kind::kMotion:
          AddMotion(arrived, x, y);
          break;
        case InputEvent::Kind::kMoveTo:
          arrived.push_back(InputEvent::MoveTo(x, y));
          break;
        case InputEvent::Kind::kButtonDown:
        case InputEvent::Kind::kButtonUp:
          arrived.push_back(InputEvent::Button(
              kind == static_cast<int>(InputEvent::Kind::kButtonDown),
              code == static_cast<int>(MouseButton::kRight) ? MouseButton::kRight
                                                            : MouseButton::kLeft));
          break;
        case InputEvent::Kind::kKey:
          arrived.push_back(InputEvent::Key(code));
          break;
        case InputEvent::Kind::kToday:
          arrived.push_back(InputEvent::Today());
          break;
      }
    }
  }

  double next_tick_ = 0;
  std::vector<uint8_t> rgba_;        // the changed box's bytes for the canvas, row after row
  BlinkingText blinking_;            // as last handed to the page
  std::vector<uint8_t> blink_rgba_;  // its two phases' bytes for the canvas
  std::string folder_;
  const ScreenView* view_ = nullptr;  // the program's, from its first tick on
  bool ended_ = false;
  bool held_ = false;            // a frame waits for the files to be stored
  bool escape_offered_ = false;  // as the page last heard it
  AskedQuestion asked_;
};

}  // namespace

// A name typed in the chooser, checked as the desktop's --child is: "+" and the name as the
// folder is called, or "-" and the kind of refusal, its detail and the rule's English, apart
// by tabs (the page says it in its own words). Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kuku_check_child_name(const char* text, int length) {
  static std::string answer;
  std::string name;
  std::string error;
  NameRefusal refusal;
  if (CheckChildName(std::string_view(text, static_cast<size_t>(length)), name, error, refusal)) {
    answer = "+" + name;
    return answer.c_str();
  }
  const char* kind = "text";
  switch (refusal.kind) {
    case NameRefusal::Kind::kEmpty:
      kind = "empty";
      break;
    case NameRefusal::Kind::kCharacter:
      kind = "character";
      break;
    case NameRefusal::Kind::kControl:
      kind = "control";
      break;
    case NameRefusal::Kind::kTooLong:
      kind = "long";
      break;
    case NameRefusal::Kind::kSpaceAtEnd:
      kind = "space";
      break;
    case NameRefusal::Kind::kLookAlike:
      kind = "lookAlike";
      break;
    default:
      break;
  }
  answer = "-" + std::string(kind) + "\t" + refusal.detail + "\t" + error;
  return answer.c_str();
}

// How many facts today's practice of a child's folder holds today: the page offers its ▶ on
// the menu only when there are some.
extern "C" EMSCRIPTEN_KEEPALIVE int kuku_todays_facts(const char* folder) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const CalendarDate today{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  return static_cast<int>(ReadTodaysPractice(Files(folder), today).facts.size());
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

bool TodayFirst() {
  return kuku_today_first() != 0;
}

std::unique_ptr<Host> MakeWebHost(const std::filesystem::path& folder) {
  return std::make_unique<WebHost>(folder);
}

}  // namespace kuku
