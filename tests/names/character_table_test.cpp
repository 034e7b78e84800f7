// The browser's table of character kinds and scripts says what libunistring says, for every code
// point, so that a name the desktop takes the page takes, and one it refuses the page refuses.
#include "names/character_table.h"

#include <gtest/gtest.h>

#include "names/characters.h"

namespace kuku {
namespace {

TEST(CharacterTableTest, EveryCodePointHasTheKindLibunistringGivesIt) {
  int differ = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (KindInTable(c) != KindOf(c) && ++differ <= 5) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c);
    }
  }
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(KindInTable(U'は'), CharacterKind::kLetterOrDigit);
  EXPECT_EQ(KindInTable(U'\u0308'), CharacterKind::kMark);
  EXPECT_EQ(KindInTable(U'!'), CharacterKind::kOther);
  EXPECT_EQ(KindInTable(U'\u202e'), CharacterKind::kControl);
}

TEST(CharacterTableTest, EveryCodePointHasTheScriptLibunistringGivesIt) {
  int differ = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (ScriptInTable(c) != ScriptOf(c) && ++differ <= 5) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c);
    }
  }
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(ScriptInTable(U'A'), "Latin");
  EXPECT_EQ(ScriptInTable(U'\u0410'), "Cyrillic");
  EXPECT_EQ(ScriptInTable(U'は'), "Hiragana");
}

}  // namespace
}  // namespace kuku
