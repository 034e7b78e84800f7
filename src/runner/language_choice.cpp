/*
 * Settles which language a run speaks: a choice handed in wins, then the code kept in the run
 * folder, then Japanese. SpokenLanguage also keeps a new choice in that folder, and a failure to
 * do so does not stop the run. The environment is read apart from this, so callers decide where it
 * ranks.
 */
#include "runner/language_choice.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <span>

#include "platform/plain_io.h"
#include "platform/regular_file.h"
#include "platform/whole_file.h"

namespace kuku {

namespace {

// A short file: anything longer is not one of ours.
constexpr uintmax_t kLongestKept = 16;

std::string Trimmed(std::string text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  // Text of white space alone ends here: substr would throw if it were given npos as its start.
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string LanguageCodes() {
  std::string codes;
  for (size_t i = 0; i < kLanguages.size(); ++i) {
    // The last code is joined by " or ", the ones before it by commas: three codes would read "a,
    // b or c".
    if (i > 0) codes += i + 1 == kLanguages.size() ? " or " : ", ";
    codes += LanguageCode(kLanguages[i]);
  }
  return codes;
}

std::optional<Language> LanguageFromEnvironment() {
  const char* value = std::getenv(kLanguageVariable);
  if (value == nullptr || value[0] == '\0') return std::nullopt;
  if (const std::optional<Language> language = LanguageOfCode(value)) return language;
  WriteLine(stderr, std::string("kuku: ") + kLanguageVariable + "='" + std::string(value) +
                        "' is left aside: the language is " + LanguageCodes());
  return std::nullopt;
}

std::optional<Language> KeptLanguage(const std::filesystem::path& folder) {
  // Looked at before it is opened: a pipe of that name never holds the program up.
  RegularFile kept = ReadRegularFile(folder / kLanguageFile, kLongestKept);
  if (kept.result != RegularFile::Result::kRead) return std::nullopt;
  return LanguageOfCode(Trimmed(std::move(kept.bytes)));
}

Language SpokenLanguage(const std::filesystem::path& folder, std::optional<Language> chosen) {
  const std::optional<Language> kept = KeptLanguage(folder);
  if (!chosen) return kept.value_or(Language::kJapanese);
  // An empty kept differs from any choice, so a first choice is written too, while repeating the
  // kept one writes nothing.
  if (chosen != kept) {
    const std::string text = std::string(LanguageCode(*chosen)) + "\n";
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const SaveTarget target = FindSaveTarget(folder / kLanguageFile);
    // A target that is no file may come without an error number; EISDIR then stands in, since 0
    // would read as success below.
    const int error = target.kind == SaveTarget::Kind::kOther
                          ? (target.error != 0 ? target.error : EISDIR)
                          : SaveWhole(target, std::span<const uint8_t>(bytes, text.size()));
    if (error != 0) {
      WriteLine(stderr, "kuku: the language is not kept for the next start (" +
                            (folder / kLanguageFile).string() + ": " + std::strerror(error) + ")");
    }
  }
  return *chosen;
}

}  // namespace kuku
