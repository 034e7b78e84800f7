#include "platform/machine.h"

#include <algorithm>
#include <cmath>

#include "platform/frame.h"

namespace kuku {

namespace {
// Blinking text is shown for half a second, then hidden for half a second.
constexpr uint64_t kBlinkHalfPeriodTicks = 30;
}  // namespace

Machine::Machine(Host& host, std::filesystem::path folder)
    : files(std::move(folder)), host_(host) {}

void Machine::ClearScreen() {
  text.Clear();
  screen.Clear();
}

void Machine::Wait(int seconds) {
  const uint64_t end = ticks_ + static_cast<uint64_t>(seconds > 0 ? seconds : 0) * kTicksPerSecond;
  while (ticks_ < end) {
    PresentIfChanged();
    host_.AwaitTick(*this, arrived_);
    ++ticks_;
    const size_t keys_before = keys_.size();
    TakeInput();
    if (keys_.size() > keys_before) break;
  }
}

void Machine::Tone(int hz, int duration) {
  host_.Tone(hz, duration);
}

float Machine::Timer() const {
  // A time of day on a hundredth (36000.2) may be held a hair below it; the small
  // allowance keeps such a time from reading a hundredth early. A time within the allowance
  // of midnight is still the day's last hundredth, never a whole day.
  constexpr double kLastHundredth = kSecondsPerDay * 100.0 - 1.0;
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
  return key;
}

void Machine::AwaitTick() {
  PresentIfChanged();
  host_.AwaitTick(*this, arrived_);
  ++ticks_;
  TakeInput();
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
        mouse.Press(event.button);
        break;
      case InputEvent::Kind::kButtonUp:
        mouse.Release(event.button);
        break;
      case InputEvent::Kind::kKey:
        keys_.push_back(event.key);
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
  host_.Present(*this);
}

void Machine::End(int exit_code) {
  PresentIfChanged();
  host_.Ended(exit_code);
}

void Machine::Compose(uint32_t* rgb, bool blink_visible) const {
  ComposeFrame(screen, mouse, text, blink_visible, rgb);
}

std::string Machine::TextDump() const {
  return text.TextDump();
}

bool Machine::BlinkVisible() const {
  return (ticks_ / kBlinkHalfPeriodTicks) % 2 == 0;
}

int32_t TimerSeconds(const Machine& m) {
  // The default rounding mode takes an exact half to the even second.
  return static_cast<int32_t>(std::nearbyint(m.Timer()));
}

}  // namespace kuku
