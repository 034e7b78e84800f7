/*
 * Checks the texts of the languages in kLanguages: that their tables are complete, that the
 * drill's placed texts fit their boxes and the screen, and that language codes convert both ways.
 * It also pins down how Fill puts values into numbered fields. The table and layout checks put the
 * language and the key or text in their failure messages, because one test loops over them all.
 */
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/screen_texts.h"
#include "texts/text_width.h"

namespace kuku {
namespace {

// Each key of the table once, with a text.
template <typename Key>
void ExpectEveryKeyOnce(Language language, TextTable<Key> table, const char* name) {
  // The first loop finds duplicates and empty texts, the second finds gaps. Both are needed: a
  // table with one key twice and another missing still has the right length.
  std::set<int> seen;
  for (const TextEntry<Key>& entry : table) {
    const int key = static_cast<int>(entry.key);
    EXPECT_TRUE(seen.insert(key).second)
        << LanguageCode(language) << " " << name << " key " << key << " twice";
    EXPECT_FALSE(entry.text.empty()) << LanguageCode(language) << " " << name << " key " << key;
  }
  // Relies on the keys being numbered from 0 without holes.
  for (int key = 0; key < static_cast<int>(kKeyCount<Key>); ++key) {
    EXPECT_TRUE(seen.count(key)) << LanguageCode(language) << " " << name << " lacks key " << key;
  }
}

TEST(Texts, EveryLanguageHasEveryKeyOfEveryTable) {
  for (const Language language : kLanguages) {
    const LanguageTexts& t = TextsOf(language);
    // Without this, a language that was handed another one's complete tables would pass.
    EXPECT_EQ(t.language, language);
    ExpectEveryKeyOnce(language, t.menu, "menu");
    ExpectEveryKeyOnce(language, t.board, "board");
    ExpectEveryKeyOnce(language, t.results, "results");
    ExpectEveryKeyOnce(language, t.notices, "notices");
    ExpectEveryKeyOnce(language, t.errors, "errors");
    ExpectEveryKeyOnce(language, t.report, "report");
  }
}

TEST(Texts, EveryTextOfTheScreensFitsItsBox) {
  for (const Language language : kLanguages) {
    for (const PlacedText& placed : DrillTextsInBoxes(language)) {
      const TextBox& box = placed.box;
      const std::string where =
          std::string(LanguageCode(language)) + " " + placed.name + ": \"" + placed.text + "\"";
      EXPECT_GE(box.column, 1) << where;
      // Columns count from 1 and the last one is included: a box at column 11 of width 10 ends at
      // column 20.
      EXPECT_LE(box.column + box.width - 1, kTextColumns) << where;
      // What shows stays inside the box; blanks written at its ends stay on the screen.
      const int column = ColumnIn(box, placed.text);
      const int width = TextWidth(placed.text);
      const int ink = InkWidth(placed.text);
      EXPECT_LE(ink, box.width) << where;
      EXPECT_GE(column, 1) << where;
      // The full width, blanks included, may run past the box but not off the screen.
      EXPECT_LE(column + width - 1, kTextColumns) << where;
      // A left-aligned text must fit with its blanks too, not just with its ink.
      if (box.align == Align::kLeft) {
        EXPECT_LE(width, box.width) << where;
      }
    }
  }
}

TEST(Texts, LanguageCodes) {
  for (const Language language : kLanguages) {
    EXPECT_EQ(LanguageOfCode(LanguageCode(language)), language);
  }
  EXPECT_EQ(LanguageOfCode("ja"), Language::kJapanese);
  // Codes are matched with their case, and an unknown or empty code gives no language rather than
  // a default.
  EXPECT_EQ(LanguageOfCode("JA"), std::nullopt);
  EXPECT_EQ(LanguageOfCode(""), std::nullopt);
  EXPECT_EQ(LanguageOfCode("xx"), std::nullopt);
}

// Fields are chosen by number, not by their order in the text, and may repeat. A width as in
// {1:10} pads on the right in columns, not characters: the value there takes 6 columns, so 4
// spaces follow it.
TEST(Fill, PutsEachValueInItsFields) {
  struct Case {
    std::string_view text;
    std::initializer_list<std::string_view> values;
    std::string filled;
  };
  const Case cases[] = {
      {"{1}月{2}日（{3}）", {"4", "7", "月"}, "4月7日（月）"},
      {"{2}, {1} {3}", {"7", "Mon", "April"}, "Mon, 7 April"},
      {"じかんは{1:10}びょうです。", {"　１２"}, "じかんは　１２    びょうです。"},
      {"{1:3}|", {"12345"}, "12345|"},  // a value wider than its field keeps every character
      {"{1} and {1}", {"x"}, "x and x"},
      {"{1}", {"{1}"}, "{1}"},  // a value is never taken for a field
      {"no fields", {"x"}, "no fields"},
      {"{2}", {"x"}, "{2}"},  // a field without a value stays as written
      {"{1", {"x"}, "{1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Fill(c.text, c.values), c.filled) << c.text;
}

}  // namespace
}  // namespace kuku
