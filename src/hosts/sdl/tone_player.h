// Square-wave tones through SDL audio, one after another. Without an audio device the
// program runs silent.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace kuku {

class TonePlayer {
 public:
  static constexpr int kSampleRate = 22050;

  TonePlayer() = default;
  TonePlayer(const TonePlayer&) = delete;
  TonePlayer& operator=(const TonePlayer&) = delete;
  ~TonePlayer();

  // Opens the default audio device; says once on standard error when there is none.
  void Open();
  // Queued behind the tones still sounding; duration in units of 1/18.2 s.
  void Play(int hz, int duration);

 private:
  SDL_AudioDeviceID device_ = 0;
};

// The samples of one tone: a square wave of `hz` for duration / 18.2 s; silence for a
// frequency that cannot be heard or sampled.
std::vector<int16_t> SquareWave(int hz, int duration, int sample_rate);

}  // namespace kuku
