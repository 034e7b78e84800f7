/*
 * Finds a character's glyph by binary search in the packed font tables, and falls back to a hollow
 * box. The returned rows point into static tables, so nothing has to be freed.
 */
#include "platform/font.h"

#include <algorithm>

namespace kuku {

namespace font_table {
extern const uint32_t kGlyphCount;
// Must be in ascending order for the search; the same index serves kOffsets and kWidths.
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

}  // namespace

Glyph FindGlyph(char32_t c) {
  const uint16_t* begin = font_table::kCodes;
  const uint16_t* end = begin + font_table::kGlyphCount;
  // Without this test the cast would cut 0x10041 to 0x0041 and find the wrong glyph.
  if (c <= 0xFFFF) {
    const uint16_t* found = std::lower_bound(begin, end, static_cast<uint16_t>(c));
    // lower_bound stops at the first code not below c, which may be a different character.
    if (found != end && *found == c) {
      const size_t i = static_cast<size_t>(found - begin);
      return Glyph{font_table::kWidths[i], font_table::kBits + font_table::kOffsets[i]};
    }
  }
  const bool half = c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F);
  return half ? Glyph{8, kMissingHalf} : Glyph{16, kMissingFull};
}

}  // namespace kuku
