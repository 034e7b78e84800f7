// The pictures the drill shows: the digits of a problem, the times sign between them and the
// apples of the gauge, each read from its file in the run folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/screen.h"

namespace kuku {

inline constexpr std::string_view kTimesSignFile = "kake.gra";
inline constexpr std::string_view kAppleFile = "ringo.gra";

// The gauge at the board's right edge: apple n (1, 2, ...) has its top-left pixel at
// (kGaugeLeft, kGaugeBottom - kGaugeCell * n).
inline constexpr int kGaugeLeft = 600;
inline constexpr int kGaugeBottom = 392;
inline constexpr int kGaugeCell = 32;
// "kazu1.gra" .. "kazu9.gra".
std::string DigitFile(int digit);
// Every picture file the drill reads: the times sign, the nine digits and the apple.
std::vector<std::string> PictureFileNames();

// Reads all nine digit files "kazu1.gra" .. "kazu9.gra", then draws the wanted digit (1..9;
// any other value draws nothing) with its top-left pixel at (x, 40).
void ShowDigit(const Files& files, Screen& screen, int digit, int x);

// Reads "ringo.gra", adds one to the count and draws the apple in the gauge cell of that
// number, at (600, 392 - 32 * count).
void AddApple(const Files& files, Screen& screen, int16_t& count);

}  // namespace kuku
