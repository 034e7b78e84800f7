// The browser's font table holds the glyph of every character the drill can draw: each
// character of every text of every language, and the numbers; each glyph as the whole font
// draws it on the desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/font.h"
#include "platform/text_format.h"
#include "texts/text_width.h"
#include "texts/texts.h"

namespace kuku {

namespace font_table {
extern const uint32_t kGlyphCount;
}  // namespace font_table

// The browser's table, built into this test under a name of its own.
namespace web_font_table {
extern const uint32_t kGlyphCount;
extern const uint16_t kCodes[];
extern const uint32_t kOffsets[];
extern const uint8_t kWidths[];
extern const uint8_t kBits[];
}  // namespace web_font_table

namespace {

// Each character of the text: in the browser's table exactly when the font has it, and then
// with the font's glyph.
void ExpectGlyphs(std::string_view text, const std::string& where) {
  const uint16_t* begin = web_font_table::kCodes;
  const uint16_t* end = begin + web_font_table::kGlyphCount;
  for (const char32_t c : DecodeUtf8(text)) {
    const uint16_t* found =
        c > 0xFFFF ? end : std::lower_bound(begin, end, static_cast<uint16_t>(c));
    const bool in_web = found != end && *found == c;
    ASSERT_EQ(in_web, HasGlyph(c)) << where << ": U+" << std::hex << static_cast<uint32_t>(c);
    if (!in_web) continue;
    const size_t i = static_cast<size_t>(found - begin);
    const Glyph glyph = FindGlyph(c);
    ASSERT_EQ(web_font_table::kWidths[i], glyph.width) << where;
    EXPECT_TRUE(std::equal(glyph.rows, glyph.rows + 2 * glyph.width,
                           web_font_table::kBits + web_font_table::kOffsets[i]))
        << where << ": U+" << std::hex << static_cast<uint32_t>(c);
  }
}

template <typename Key>
void ExpectTableGlyphs(Language language, TextTable<Key> table, const char* name) {
  for (const TextEntry<Key>& entry : table) {
    ExpectGlyphs(entry.text, std::string(LanguageCode(language)) + " " + name + " key " +
                                 std::to_string(static_cast<int>(entry.key)));
  }
}

TEST(WebFont, EveryTextOfEveryLanguageHasItsGlyphs) {
  for (const Language language : kLanguages) {
    const LanguageTexts& t = TextsOf(language);
    ExpectTableGlyphs(language, t.menu, "menu");
    ExpectTableGlyphs(language, t.board, "board");
    ExpectTableGlyphs(language, t.results, "results");
    ExpectTableGlyphs(language, t.notices, "notices");
    ExpectTableGlyphs(language, t.errors, "errors");
    ExpectTableGlyphs(language, t.report, "report");
  }
}

TEST(WebFont, EveryNumberHasItsGlyphs) {
  for (int n = -1000; n <= 1000; ++n) {
    ExpectGlyphs(DecimalText(n), "the number " + std::to_string(n));
    ExpectGlyphs(NumberText(n), "the full-width number " + std::to_string(n));
  }
  // Every printable character typed, as the program writes it plain and full-width.
  for (char c = 0x20; c <= 0x7E; ++c) {
    ExpectGlyphs(std::string(1, c), "ASCII");
    ExpectGlyphs(FullWidth(std::string(1, c)), "full-width ASCII");
  }
}

TEST(WebFont, HoldsOnlyAFewOfTheFontsGlyphs) {
  EXPECT_LT(web_font_table::kGlyphCount, font_table::kGlyphCount / 10);
}

}  // namespace
}  // namespace kuku
