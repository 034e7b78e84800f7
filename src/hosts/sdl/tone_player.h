// Square-wave tones through SDL audio, one after another. The audio device is open only
// while tones sound and a little after, so that nothing wakes for sound while all is quiet.
// Without an audio device the program runs silent.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace kuku {

class TonePlayer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kSampleRate = 22050;
  // How long the device stays open after the last tone has finished.
  static constexpr auto kLinger = std::chrono::seconds(2);

  TonePlayer() = default;
  TonePlayer(const TonePlayer&) = delete;
  TonePlayer& operator=(const TonePlayer&) = delete;
  ~TonePlayer();

  // Opens the default audio device, ready for the first tone; says once on standard error
  // when there is none, and stays silent from then on.
  void Open();
  // Queued behind the tones still sounding, the device opened again if it was closed;
  // duration in units of 1/18.2 s.
  void Play(int hz, int duration);
  // When the device is to be closed; Clock::time_point::max() while it is closed.
  Clock::time_point CloseDue() const {
    return device_ != 0 ? close_due_ : Clock::time_point::max();
  }
  // Closes the device when it is due and nothing is queued any more; takes a while, as SDL
  // lets its audio thread finish.
  void CloseIfDue(Clock::time_point now);

 private:
  SDL_AudioDeviceID device_ = 0;
  bool unavailable_ = false;
  Clock::time_point close_due_{};
};

// The samples of one tone: a square wave of `hz` for duration / 18.2 s; silence for a
// frequency that cannot be heard or sampled.
std::vector<int16_t> SquareWave(int hz, int duration, int sample_rate);

}  // namespace kuku
