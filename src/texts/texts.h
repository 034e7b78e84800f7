// Every text of the program in the language it speaks: the tables of each language's file,
// looked up by key.
#pragma once

#include <string_view>

#include "texts/language.h"
#include "texts/text_keys.h"
#include "texts/text_table.h"

namespace kuku {

// How a language writes the numbers on the text layer.
enum class ScreenNumbers {
  kFullWidth,  // full-width digits with the sign's position: "　７", "１００"
  kPlain,      // ASCII digits, no sign position: "7", "100"
};

struct LanguageTexts {
  Language language;
  ScreenNumbers numbers;
  TextTable<MenuText> menu;
  TextTable<BoardText> board;
  TextTable<ResultText> results;
  TextTable<NoticeText> notices;
  TextTable<ChooserText> chooser;
  TextTable<ErrorText> errors;
  TextTable<ReportText> report;
};

// One per language, each defined in the language's own file.
const LanguageTexts& JapaneseTexts();
const LanguageTexts& EnglishTexts();

const LanguageTexts& TextsOf(Language language);

inline TextTable<MenuText> TableOf(const LanguageTexts& t, MenuText) {
  return t.menu;
}
inline TextTable<BoardText> TableOf(const LanguageTexts& t, BoardText) {
  return t.board;
}
inline TextTable<ResultText> TableOf(const LanguageTexts& t, ResultText) {
  return t.results;
}
inline TextTable<NoticeText> TableOf(const LanguageTexts& t, NoticeText) {
  return t.notices;
}
inline TextTable<ChooserText> TableOf(const LanguageTexts& t, ChooserText) {
  return t.chooser;
}
inline TextTable<ErrorText> TableOf(const LanguageTexts& t, ErrorText) {
  return t.errors;
}
inline TextTable<ReportText> TableOf(const LanguageTexts& t, ReportText) {
  return t.report;
}

// The key's text in the language.
template <typename Key>
std::string_view Say(Language language, Key key) {
  return FindText(TableOf(TextsOf(language), key), key);
}

// The key kFirst + offset, for keys numbered in a run (menu items, weekdays, tables).
template <typename Key>
constexpr Key KeyAfter(Key first, int offset) {
  return static_cast<Key>(static_cast<int>(first) + offset);
}

}  // namespace kuku
