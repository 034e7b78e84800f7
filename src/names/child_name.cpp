#include "names/child_name.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "names/characters.h"

namespace kuku {

namespace {

// The code point of the UTF-8 sequence at `at`, which it passes; nothing for a sequence that
// is cut short, overlong, a surrogate or beyond U+10FFFF.
std::optional<char32_t> NextCharacter(std::string_view text, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int more = 0;
  char32_t c = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if (lead >= 0xc2 && lead <= 0xdf) {
    more = 1, c = lead & 0x1f, least = 0x80;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    more = 2, c = lead & 0x0f, least = 0x800;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    more = 3, c = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  // at + more is the index of the sequence's last byte, so it must lie below the size before any
  // following byte is read.
  if (at + static_cast<size_t>(more) >= text.size()) return std::nullopt;
  for (int i = 1; i <= more; ++i) {
    const unsigned char next = byte(at + static_cast<size_t>(i));
    if ((next & 0xc0) != 0x80) return std::nullopt;
    // Each following byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9, which is é.
    c = (c << 6) | (next & 0x3f);
  }
  // The least value catches overlong forms that the lead byte lets through: E0 80 80 decodes to 0,
  // below 0x800.
  if (c < least || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return std::nullopt;
  at += static_cast<size_t>(more) + 1;
  return c;
}

bool IsUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    if (!NextCharacter(text, at)) return false;
  }
  return true;
}

std::string Utf8Of(char32_t c) {
  std::string bytes;
  if (c < 0x80) {
    bytes.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    bytes.push_back(static_cast<char>(0xc0 | (c >> 6)));
    bytes.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  } else if (c < 0x10000) {
    bytes.push_back(static_cast<char>(0xe0 | (c >> 12)));
    bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
    bytes.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  } else {
    bytes.push_back(static_cast<char>(0xf0 | (c >> 18)));
    bytes.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
    bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
    bytes.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  }
  return bytes;
}

// A name as it may be shown on a terminal: control characters, which could steer it, as '?'.
std::string Shown(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return shown;
}

bool IsNameCharacter(char32_t c, bool first) {
  switch (KindOf(c)) {
    case CharacterKind::kLetterOrDigit:
      return true;
    case CharacterKind::kMark:
      return !first;  // a combining mark belongs to the letter before it
    default:
      return c == ' ' || c == '-' || c == '_';
  }
}

bool IsControl(char32_t c) {
  return c < 0x20 || c == 0x7f || KindOf(c) == CharacterKind::kControl;
}

std::string Describe(char32_t c) {
  if (IsControl(c)) return "a control character";
  return "'" + Utf8Of(c) + "'";
}

// The scripts a name may mix: Japanese writes with kanji, both kana and Latin letters, Chinese
// and Korean with Latin letters beside their own. Any other mixture, such as a Cyrillic 'А' in
// "Аnna", makes a name that may look like another child's and be another child.
constexpr std::string_view kScriptsTogether[][4] = {
    {"Latin", "Han", "Hiragana", "Katakana"},
    {"Latin", "Han", "Bopomofo", ""},
    {"Latin", "Han", "Hangul", ""},
};

bool ScriptsGoTogether(const std::vector<std::string_view>& scripts) {
  if (scripts.size() <= 1) return true;
  return std::any_of(
      std::begin(kScriptsTogether), std::end(kScriptsTogether), [&](const auto& set) {
        return std::all_of(scripts.begin(), scripts.end(), [&](std::string_view script) {
          return std::find(std::begin(set), std::end(set), script) != std::end(set);
        });
      });
}

// The scripts of a name's letters and digits, each once, in the order they come; those that
// many scripts share (ASCII digits, marks) are none of them.
std::vector<std::string_view> ScriptsOf(std::string_view name) {
  std::vector<std::string_view> scripts;
  for (size_t at = 0; at < name.size();) {
    const char32_t c = *NextCharacter(name, at);
    if (KindOf(c) != CharacterKind::kLetterOrDigit) continue;
    const std::string_view script = ScriptOf(c);
    if (script.empty() || script == "Common" || script == "Inherited") continue;
    if (std::find(scripts.begin(), scripts.end(), script) == scripts.end()) {
      scripts.push_back(script);
    }
  }
  return scripts;
}

}  // namespace

bool CheckChildName(std::string_view text, std::string& name, std::string& error) {
  NameRefusal ignored;
  return CheckChildName(text, name, error, ignored);
}

bool CheckChildName(std::string_view text, std::string& name, std::string& error,
                    NameRefusal& refusal) {
  using Kind = NameRefusal::Kind;
  refusal = {};
  if (text.empty()) {
    error = "a child's name cannot be empty";
    refusal.kind = Kind::kEmpty;
    return false;
  }
  if (!IsUtf8(text)) {
    error = "a child's name must be UTF-8 text";
    refusal.kind = Kind::kNotText;
    return false;
  }
  std::string composed;
  if (!Compose(text, composed) || !IsUtf8(composed)) {
    error = "a child's name cannot be read";
    refusal.kind = Kind::kNotText;
    return false;
  }
  const std::string quoted = "the child's name '" + Shown(text) + "'";
  int characters = 0;
  for (size_t at = 0; at < composed.size();) {
    const char32_t c = *NextCharacter(composed, at);
    if (!IsNameCharacter(c, characters == 0)) {
      error = quoted + " may hold only letters, digits, spaces, '-' and '_', not " + Describe(c);
      refusal =
          IsControl(c) ? NameRefusal{Kind::kControl, ""} : NameRefusal{Kind::kCharacter, Utf8Of(c)};
      return false;
    }
    ++characters;
  }
  if (characters > kLongestChildName) {
    error = quoted + " is longer than " + std::to_string(kLongestChildName) + " characters";
    refusal = {Kind::kTooLong, std::to_string(kLongestChildName)};
    return false;
  }
  if (composed.empty() || composed.front() == ' ' || composed.back() == ' ') {
    error = quoted + " begins or ends with a space";
    refusal.kind = Kind::kSpaceAtEnd;
    return false;
  }
  const std::vector<std::string_view> scripts = ScriptsOf(composed);
  if (!ScriptsGoTogether(scripts)) {
    error = quoted + " mixes letters of " + std::string(scripts[0]) + " and " +
            std::string(scripts[1]) + " that can make it look like another name";
    refusal.kind = Kind::kLookAlike;
    return false;
  }
  name = composed;
  return true;
}

bool IsChildName(const std::string& name) {
  std::string composed;
  std::string ignored;
  // A name stored as e and U+0301 passes the check but composes to é, so it differs from its input
  // and is refused.
  return CheckChildName(name, composed, ignored) && composed == name;
}

std::optional<std::string> ChildNameOf(const std::string& text) {
  std::string name;
  std::string ignored;
  if (!CheckChildName(text, name, ignored)) return std::nullopt;
  return name;
}

}  // namespace kuku
