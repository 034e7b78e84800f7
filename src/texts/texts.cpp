/*
 * Picks the code and the tables of a language, and puts values into the numbered fields of a text.
 * Fill takes the values in order and has FindField look for the next field of that number until
 * none is left. Japanese answers for a language without a case of its own.
 */
#include "texts/texts.h"

#include "texts/text_width.h"

namespace kuku {

std::string_view LanguageCode(Language language) {
  switch (language) {
    case Language::kJapanese:
      break;
    case Language::kEnglish:
      return "en";
  }
  return "ja";
}

// The match is exact: "EN" gives nothing.
std::optional<Language> LanguageOfCode(std::string_view code) {
  for (const Language language : kLanguages) {
    if (LanguageCode(language) == code) return language;
  }
  return std::nullopt;
}

const LanguageTexts& TextsOf(Language language) {
  switch (language) {
    case Language::kJapanese:
      break;
    case Language::kEnglish:
      return EnglishTexts();
  }
  return JapaneseTexts();
}

TextField FindField(std::string_view text, int n, size_t from) {
  TextField field;
  const char digit = static_cast<char>('0' + n);
  for (size_t at = text.find('{', from); at != std::string_view::npos;
       at = text.find('{', at + 1)) {
    if (at + 2 >= text.size() || text[at + 1] != digit) continue;
    const size_t close = text.find('}', at);
    if (close == std::string_view::npos) break;
    if (text[at + 2] == ':') {
      int width = 0;
      // Only digits may stand between the colon and the brace: "10" gives 1, then 1 * 10 + 0 = 10.
      for (size_t i = at + 3; i < close; ++i) width = width * 10 + (text[i] - '0');
      field.width = width;
    } else if (at + 2 != close) {
      // A longer number that begins with the same digit: "{12}" is not field 1.
      continue;
    }
    field.begin = at;
    field.end = close + 1;
    return field;
  }
  return field;
}

std::string Fill(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string out(text);
  int n = 0;
  for (const std::string_view value : values) {
    ++n;
    // Searched on past each value put in, so that a value is never taken for a field.
    for (TextField field = FindField(out, n); field.begin != std::string_view::npos;
         field = FindField(out, n, field.begin)) {
      std::string filled(value);
      // Counted in columns, not bytes: "あい" in a field of 10 takes 4 and gets 6 spaces. A value
      // wider than its field is kept whole.
      const int pad = field.width - TextWidth(value);
      if (pad > 0) filled.append(static_cast<size_t>(pad), ' ');
      out.replace(field.begin, field.end - field.begin, filled);
      field.begin += filled.size();
    }
  }
  return out;
}

}  // namespace kuku
