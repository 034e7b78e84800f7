// The languages the program speaks. Japanese is the drill's own and the default everywhere.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kuku {

enum class Language { kJapanese, kEnglish };

inline constexpr std::array kLanguages = {Language::kJapanese, Language::kEnglish};

// "ja", "en": the code on the command line, in the run folder and in a page's lang attribute.
std::string_view LanguageCode(Language language);
// The language of a code, or nothing for a code the program does not speak.
std::optional<Language> LanguageOfCode(std::string_view code);

}  // namespace kuku
