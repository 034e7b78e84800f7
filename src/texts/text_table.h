// A table of texts: one entry per key of a screen or page, in one language. Keys are enums
// ending in kCount; a test holds every language's tables to every key.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace kuku {

template <typename Key>
struct TextEntry {
  Key key;
  std::string_view text;
};

template <typename Key>
using TextTable = std::span<const TextEntry<Key>>;

template <typename Key>
inline constexpr size_t kKeyCount = static_cast<size_t>(Key::kCount);

// The key's text in the table; empty when the table lacks it.
template <typename Key>
constexpr std::string_view FindText(TextTable<Key> table, Key key) {
  for (const TextEntry<Key>& entry : table) {
    if (entry.key == key) return entry.text;
  }
  return {};
}

// A field of a text: "{1}" for the first value, "{2:10}" for the second padded with spaces
// to 10 columns. Values go where the language's words put them, in any order.
struct TextField {
  size_t begin = std::string_view::npos;  // byte offset of the '{'; npos: no such field
  size_t end = 0;                         // just past the '}'
  int width = 0;                          // columns; 0: the value's own width
};

// The first field of value n (1..9) in the text from byte `from` on.
TextField FindField(std::string_view text, int n, size_t from = 0);

// The text with each field {n} replaced by values[n - 1], padded to its width.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace kuku
