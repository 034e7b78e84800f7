/*
 * Builds the arrow cursor on the first call and returns the same constant object from then on, so
 * the reference stays good between calls.
 */
#include "platform/cursor_shape.h"

namespace kuku {

const CursorShape& ArrowCursor() {
  static const CursorShape arrow = [] {
    constexpr uint16_t kWords[32] = {
        0x0000, 0x0040, 0x0060, 0x0070, 0x0078, 0x007C, 0x007E, 0x007F,  // image
        0x807F, 0xC07F, 0x007E, 0x0066, 0x0046, 0x0003, 0x0003, 0x0000,  //
        0xFFBF, 0xFF1F, 0xFF0F, 0xFF07, 0xFF03, 0xFF01, 0xFF00, 0x7F00,  // mask
        0x3F00, 0x1F00, 0x3F00, 0xFF00, 0xFF10, 0x7FB8, 0x7FF8, 0xFFFC,  //
    };
    CursorShape shape;
    // Words above 0x7FFF turn negative, as 0x807F becomes -32641, but keep their bits.
    for (int i = 0; i < 32; ++i) shape.words[i] = static_cast<int16_t>(kWords[i]);
    return shape;
  }();
  return arrow;
}

}  // namespace kuku
