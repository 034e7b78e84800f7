/*
 * Looks a character up by binary search in a sorted table of codes; its index there gives the
 * glyph's width and the start of its rows in one shared array of bits.
 */
#include "platform/font.h"

#include <algorithm>

namespace kuku {

namespace font_table {
extern const uint32_t kGlyphCount;
extern const uint16_t kCodes[];
extern const uint32_t kOffsets[];
extern const uint8_t kWidths[];
extern const uint8_t kBits[];
}  // namespace font_table

namespace {

// A hollow box, for characters the font lacks.
constexpr uint8_t kMissingHalf[16] = {0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42,
                                      0x42, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00, 0x00};
constexpr uint8_t kMissingFull[32] = {
    0x00, 0x00, 0x7F, 0xFE, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02,
    0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x7F, 0xFE, 0x00, 0x00, 0x00, 0x00};

// The character's place in the table, or the table's end.
const uint16_t* Find(char32_t c) {
  const uint16_t* begin = font_table::kCodes;
  const uint16_t* end = begin + font_table::kGlyphCount;
  // The codes are 16 bits wide: without this test the cast below would cut 0x10041 to 0x41 and
  // find the wrong character.
  if (c > 0xFFFF) return end;
  const uint16_t* found = std::lower_bound(begin, end, static_cast<uint16_t>(c));
  return found != end && *found == c ? found : end;
}

}  // namespace

bool HasGlyph(char32_t c) {
  return Find(c) != font_table::kCodes + font_table::kGlyphCount;
}

Glyph FindGlyph(char32_t c) {
  const uint16_t* found = Find(c);
  if (found != font_table::kCodes + font_table::kGlyphCount) {
    const size_t i = static_cast<size_t>(found - font_table::kCodes);
    return Glyph{font_table::kWidths[i], font_table::kBits + font_table::kOffsets[i]};
  }
  // ASCII and the half-width katakana block, 0xFF61 to 0xFF9F, take the 8-pixel box; any other
  // character takes the 16-pixel one.
  const bool half = c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F);
  return half ? Glyph{8, kMissingHalf} : Glyph{16, kMissingFull};
}

}  // namespace kuku
