// Flood fill of the 4-connected region around a point, up to pixels of a border colour.
#pragma once

#include <cstdint>

namespace kuku {

// pixels: the 640 x 400 screen. Returns whether any pixel changed. Starting outside the
// screen or on a border pixel fills nothing.
bool FloodFill(uint8_t* pixels, int x, int y, uint8_t paint, uint8_t border);

}  // namespace kuku
