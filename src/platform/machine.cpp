#include "platform/machine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/frame.h"

namespace kuku {

namespace {
// Blinking text is shown for half a second, then hidden for half a second.
constexpr uint64_t kBlinkHalfPeriodTicks = 30;
}  // namespace

Machine::Machine(Host& host, std::filesystem::path folder)
    : files(std::move(folder), host.Turns()), host_(host) {}

void Machine::ClearScreen() {
  text.Clear();
  screen.Clear();
}

void Machine::Wait(int seconds) {
  const uint64_t end = ticks_ + static_cast<uint64_t>(seconds > 0 ? seconds : 0) * kTicksPerSecond;
  struct Waiting {
    bool& flag;
    explicit Waiting(bool& f) : flag(f) { flag = true; }
    ~Waiting() { flag = false; }
  } waiting(waiting_);
  while (ticks_ < end) {
    if (NextTick(end)) break;
  }
}

void Machine::Tone(int hz, int duration) {
  ++services_;
  host_.Tone(hz, duration);
}

float Machine::Timer() const {
  // A time of day on a hundredth (36000.2) may be held a hair below it; the small
  // allowance keeps such a time from reading a hundredth early. A time within the allowance
  // of midnight is still the day's last hundredth, never a whole day.
  constexpr double kLastHundredth = kSecondsPerDay * 100.0 - 1.0;
  ++services_;
  const double hundredths = std::floor(host_.TimeOfDay() * 100.0 + 1e-6);
  return static_cast<float>(std::min(hundredths, kLastHundredth) / 100.0);
}

LocalTime Machine::Now() const {
  const float before = Timer();
  const CalendarDate date = host_.Today();
  const float after = Timer();
  // Midnight came between the readings, so the date read may be either day's: the new one
  // goes with the time read after it.
  if (after < before) return LocalTime{host_.Today(), after};
  return LocalTime{date, after};
}

int Machine::ReadKey() {
  if (keys_.empty()) return kNoKey;
  const int key = keys_.front();
  keys_.pop_front();
  ++services_;
  return key;
}

bool Machine::TakeTodayAsked() {
  const bool asked = today_asked_;
  today_asked_ = false;
  return asked;
}

void Machine::AwaitTick() {
  NextTick(std::numeric_limits<uint64_t>::max());
}

bool Machine::NextTick(uint64_t end) {
  PresentIfChanged();
  const uint64_t most = AlikeTicks(end);
  const uint64_t passed = host_.AwaitTicks(*this, most, arrived_);
  ticks_ += std::clamp<uint64_t>(passed, 1, most);
  const size_t keys_before = keys_.size();
  TakeInput();
  after_tick_ = CurrentActivity();
  return keys_.size() > keys_before;
}

uint64_t Machine::AlikeTicks(uint64_t end) const {
  if (end <= ticks_ + 1 || after_tick_ != CurrentActivity() || !mouse.NothingPending()) return 1;
  uint64_t most = end - ticks_;
  // The frame changes when blinking text turns on or off, unless the host turns it.
  if (!host_.ShowsBlinking() && text.HasBlinkingCell()) {
    most = std::min(most, kBlinkHalfPeriodTicks - ticks_ % kBlinkHalfPeriodTicks);
  }
  return most;
}

Machine::Activity Machine::CurrentActivity() const {
  return Activity{screen.Generation(), text.Generation(), mouse.Generation(),
                  mouse.Settings(),    services_,         random.State()};
}

void Machine::TakeInput() {
  for (const InputEvent& event : arrived_) {
    switch (event.kind) {
      case InputEvent::Kind::kMotion:
        mouse.Motion(event.x, event.y);
        break;
      case InputEvent::Kind::kMoveTo:
        mouse.MoveTo(event.x, event.y);
        break;
      case InputEvent::Kind::kButtonDown:
        pointer_.ForgetDigits();
        mouse.Press(event.button);
        break;
      case InputEvent::Kind::kButtonUp:
        mouse.Release(event.button);
        break;
      case InputEvent::Kind::kKey:
        pointer_.TakeKey(event.key, mouse, waiting_);
        keys_.push_back(event.key);
        break;
      case InputEvent::Kind::kToday:
        today_asked_ = true;
        break;
    }
  }
  arrived_.clear();
  mouse.Tick();
}

void Machine::PresentIfChanged() {
  const bool cursor = mouse.CursorShown();
  const bool blink = text.HasBlinkingCell() && BlinkVisible();
  if (shown_.screen == screen.Generation() && shown_.text == text.Generation() &&
      shown_.cursor == cursor && (!cursor || shown_.mouse == mouse.Generation()) &&
      shown_.blink == blink) {
    return;
  }
  shown_ = Shown{screen.Generation(), text.Generation(), mouse.Generation(), cursor, blink};
  drawn_ = drawn_.Joined(screen.TakeChanged()).Joined(text.TakeChanged());
  host_.Present(*this);
}

void Machine::SetPointerTargets(PointerTargets targets) {
  const TargetKind kind = targets.kind;
  const bool changed = kind != pointer_.Targets().kind;
  pointer_.SetTargets(std::move(targets));
  if (changed) host_.TargetsChanged(kind);
}

void Machine::End(int exit_code) {
  PresentIfChanged();
  host_.Ended(exit_code);
}

void Machine::Compose(uint32_t* rgb, bool blink_visible) const {
  ComposeFrame(screen, mouse, text, blink_visible, rgb);
}

FrameUpdate Machine::UpdateFrame() const {
  // A host may take a frame between two ticks too: what was drawn meanwhile is still marked
  // in the screen and the text layer, and is composed now and again at the next tick.
  const PixelBox drawn = drawn_.Joined(screen.Changed()).Joined(text.Changed());
  drawn_ = {};
  const bool text_changed = framed_text_ != text.Generation();
  framed_text_ = text.Generation();
  const PixelBox changed = frame_.Update(screen, mouse, text, BlinkVisible(), drawn);
  return FrameUpdate{frame_.Pixels(), changed, text_changed};
}

std::string Machine::TextDump() const {
  return text.TextDump();
}

void Machine::Blinking(BlinkingText& blinking) const {
  blinking.box = text.BlinkingBox().OnScreen();
  blinking.visible = BlinkVisible();
  blinking.first_turn = kBlinkHalfPeriodTicks - ticks_ % kBlinkHalfPeriodTicks;
  blinking.half_period = kBlinkHalfPeriodTicks;
  frame_.ComposeBox(screen, mouse, text, true, blinking.box, blinking.shown);
  frame_.ComposeBox(screen, mouse, text, false, blinking.box, blinking.hidden);
}

bool Machine::BlinkVisible() const {
  return (ticks_ / kBlinkHalfPeriodTicks) % 2 == 0;
}

int32_t TimerSeconds(const Machine& m) {
  // The default rounding mode takes an exact half to the even second.
  return static_cast<int32_t>(std::nearbyint(m.Timer()));
}

}  // namespace kuku
