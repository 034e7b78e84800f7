#include "hosts/sdl/tone_player.h"

#include <dlfcn.h>

#include <cmath>
#include <cstdio>

#include "platform/host_codes.h"

namespace kuku {

namespace {
// Loud enough to hear, soft enough not to startle.
constexpr int16_t kAmplitude = 3000;
}  // namespace

std::vector<int16_t> SquareWave(int hz, int duration, int sample_rate) {
  if (duration <= 0) return {};
  const auto count = static_cast<size_t>(std::lround(duration * sample_rate / kToneUnitsPerSecond));
  std::vector<int16_t> samples(count, 0);
  if (hz < 20 || hz > sample_rate / 2) return samples;
  // Each half period is a whole number of samples' worth of time, kept exact over the tone.
  const double half_period = sample_rate / (2.0 * hz);
  for (size_t i = 0; i < count; ++i) {
    const bool high = static_cast<int64_t>(std::floor(i / half_period)) % 2 == 0;
    samples[i] = high ? kAmplitude : static_cast<int16_t>(-kAmplitude);
  }
  return samples;
}

namespace {

// ALSA's own messages, which it writes on standard error while SDL looks for a sound card.
extern "C" void IgnoreSoundLibraryMessage(const char*, int, const char*, int, const char*, ...) {}

// SDL loads ALSA's library at run time; the same library, loaded here first, takes a
// handler that keeps its messages off the terminal. Without the library there is nothing to
// quiet.
void QuietSoundLibrary() {
  static bool quieted = false;
  if (quieted) return;
  quieted = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
    set(&IgnoreSoundLibraryMessage);
  }
  // Kept loaded: the handler must stay in place for as long as SDL uses the library.
}

void SayNoSound(const char* why) {
  std::fprintf(stderr, "kuku: no sound, the drill runs silent (%s)\n", why);
}

}  // namespace

TonePlayer::~TonePlayer() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void TonePlayer::Open() {
  if (device_ != 0 || unavailable_) return;
  QuietSoundLibrary();
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SayNoSound(SDL_GetError());
    unavailable_ = true;
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = nullptr;  // tones are queued
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    SayNoSound(SDL_GetError());
    unavailable_ = true;
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
  close_due_ = Clock::now() + kLinger;
}

void TonePlayer::Play(int hz, int duration) {
  const std::vector<int16_t> samples = SquareWave(hz, duration, kSampleRate);
  if (samples.empty()) return;
  Open();
  if (device_ == 0) return;
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
  const auto queued = std::chrono::duration<double>(
      static_cast<double>(SDL_GetQueuedAudioSize(device_)) / sizeof(int16_t) / kSampleRate);
  close_due_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(queued) + kLinger;
}

void TonePlayer::CloseIfDue(Clock::time_point now) {
  if (device_ == 0 || now < close_due_) return;
  if (SDL_GetQueuedAudioSize(device_) > 0) {
    close_due_ = now + kLinger;
    return;
  }
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

}  // namespace kuku
