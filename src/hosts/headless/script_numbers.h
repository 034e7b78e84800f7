// The numbers of scripts and of the command line: decimal seconds and whole coordinates.
// Times are held in whole nanoseconds so that long scripts add up without drift.
#pragma once

#include <cstdint>
#include <string_view>

namespace kuku {

inline constexpr int64_t kNanosPerSecond = 1'000'000'000;
// Longer than any session; keeps sums of times far from overflow.
inline constexpr int64_t kMaxScriptSeconds = 1'000'000'000;
// Coordinates beyond the screen are all the same to the driver, which clamps them.
inline constexpr int kMaxCoordinate = 1'000'000;

// Digits with an optional fraction ("3", "0.25", ".5", "2."), no sign or exponent, at most
// kMaxScriptSeconds. Fraction digits beyond nanoseconds are dropped.
bool ParseSeconds(std::string_view text, int64_t& nanos);

// An optional sign and digits; values beyond +-kMaxCoordinate are clamped to it.
bool ParseCoordinate(std::string_view text, int& value);

// The number of ticks of 1/60 s that reach or pass the time: ceil(time * 60).
uint64_t TicksToReach(int64_t nanos);

}  // namespace kuku
