// Glyphs of the text layer: 8 x 16 for single-byte characters, 16 x 16 for double-byte
// ones, packed into the program at build time.
#pragma once

#include <cstdint>

namespace kuku {

struct Glyph {
  int width = 8;                  // 8 or 16 pixels
  const uint8_t* rows = nullptr;  // 16 rows of width / 8 bytes, bit 7 leftmost
};

// The glyph of a character; a character the font lacks gets a hollow box of its width.
Glyph FindGlyph(char32_t c);
// Whether the font has the character's own glyph.
bool HasGlyph(char32_t c);

}  // namespace kuku
