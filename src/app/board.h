// The drill board: grey screen, white border, the cyan answer grid with the numbers 1..90,
// the Escape hint, and the question gauge at the right edge.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine.h"

namespace kuku {

// The number of a grid cell as three full-width characters: "　　７", "　４２".
std::string BoardNumberText(int n);

// Clears the screen and draws the board; leaves the text colour code 0.
void DrawBoard(Machine& m);
// The empty gauge of n cells, bottom edge at y = 392.
void DrawGauge(Screen& screen, const int16_t& n);

}  // namespace kuku
