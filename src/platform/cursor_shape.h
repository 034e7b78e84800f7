// A 16 x 16 mouse cursor: 16 image rows, then 16 mask rows. In a row word the low byte holds
// pixels 0..7 and the high byte pixels 8..15, bit 7 of each byte leftmost. Each bit plane k of
// a covered pixel becomes (old AND mask) XOR (image AND bit k of the cursor colour).
#pragma once

#include <array>
#include <cstdint>

namespace kuku {

struct CursorShape {
  std::array<int16_t, 32> words{};

  bool ImageBit(int row, int column) const { return Bit(words[row], column); }
  bool MaskBit(int row, int column) const { return Bit(words[16 + row], column); }

 private:
  static bool Bit(int16_t word, int column) {
    const auto w = static_cast<uint16_t>(word);
    const int byte = column < 8 ? (w & 0xFF) : (w >> 8);
    return (byte >> (7 - (column & 7))) & 1;
  }
};

// The colour number a cursor pixel gives over a screen pixel of colour `old`.
constexpr int CombineCursorPixel(int old, bool mask, bool image, int cursor_colour) {
  return ((mask ? old : 0) ^ (image ? cursor_colour : 0)) & 15;
}

// The driver's own shape, restored by every start of the driver: an arrow pointing up and to
// the left, hot spot (0, 0).
const CursorShape& ArrowCursor();

}  // namespace kuku
