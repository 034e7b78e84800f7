// The language a run speaks: chosen on the command line or in the environment, and kept in
// the run folder once chosen, so that a child's next start speaks it too.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "texts/language.h"

namespace kuku {

// The small file in the run folder that keeps the choice: the language's code and a new line.
inline constexpr std::string_view kLanguageFile = "language";
// The environment's choice, as --lang gives it.
inline constexpr const char* kLanguageVariable = "KUKU_LANG";

// The languages' codes for a message: "ja or en".
std::string LanguageCodes();

// KUKU_LANG's language; nothing when it is unset or empty. A code the program does not speak
// is said once on standard error and left aside.
std::optional<Language> LanguageFromEnvironment();

// The language kept in the folder; nothing when none was ever chosen there (or the file holds
// no code the program speaks).
std::optional<Language> KeptLanguage(const std::filesystem::path& folder);

// The language a run in the folder speaks: the one chosen, which is then kept there (a folder
// that cannot keep it only says so on standard error); with none chosen, the one kept there;
// with neither, Japanese. A folder where no choice was ever made gains no file.
Language SpokenLanguage(const std::filesystem::path& folder, std::optional<Language> chosen);

}  // namespace kuku
