// A child's name, which is also the name of the child's folder: the same rules wherever a
// child gets a folder (kuku --child, kuku import, the page's chooser).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kuku {

// The longest child's name, in characters.
inline constexpr int kLongestChildName = 32;

// A child's name is one folder name: letters of any script (with their combining marks),
// digits, spaces (not at either end), '-' and '_', at most kLongestChildName characters, and
// the letters of one script (Japanese's kanji and kana with Latin letters, Chinese's and
// Korean's with Latin letters: no Cyrillic 'А' among Latin letters, a look-alike).
// Returns the name in its composed form, so that one name typed two ways is one child; false
// with a message that says what is wrong.
bool CheckChildName(std::string_view text, std::string& name, std::string& error);

// Why a name is refused, for a host that says it in words of its own: the kind, and the
// character or the longest length it is about.
struct NameRefusal {
  enum class Kind {
    kNone,
    kEmpty,
    kNotText,
    kCharacter,
    kControl,
    kTooLong,
    kSpaceAtEnd,
    kLookAlike
  };
  Kind kind = Kind::kNone;
  std::string detail;
};
bool CheckChildName(std::string_view text, std::string& name, std::string& error,
                    NameRefusal& refusal);

// Whether a name read from a file is a child's name as it stands, composed form and all.
bool IsChildName(const std::string& name);

// A name read from a record, as every reader of records takes it (kuku import and the class
// views alike): its composed form when it is a child's name (typed decomposed, か + ゛, it
// is が), nothing when it is not one.
std::optional<std::string> ChildNameOf(const std::string& text);

}  // namespace kuku
