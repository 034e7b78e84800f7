/*
 * Sorts characters into the four kinds by their Unicode general category, and takes scripts and
 * the NFC form from libunistring.
 */
#include <unictype.h>
#include <uninorm.h>

#include <cstdlib>
#include <memory>

#include "names/characters.h"

namespace kuku {

CharacterKind KindOf(char32_t c) {
  if (uc_is_general_category(c, UC_CATEGORY_L) || uc_is_general_category(c, UC_CATEGORY_Nd)) {
    return CharacterKind::kLetterOrDigit;
  }
  if (uc_is_general_category(c, UC_CATEGORY_M)) return CharacterKind::kMark;
  if (uc_is_general_category(c, UC_CATEGORY_C)) return CharacterKind::kControl;
  // Numbers that are not decimal digits, such as '½' (No), end here with punctuation, symbols and
  // separators.
  return CharacterKind::kOther;
}

std::string_view ScriptOf(char32_t c) {
  const uc_script_t* script = uc_script(c);
  return script == nullptr ? std::string_view() : std::string_view(script->name);
}

bool Compose(std::string_view utf8, std::string& composed) {
  size_t length = 0;
  // Given no result buffer, u8_normalize allocates one with malloc, so free must release it.
  std::unique_ptr<uint8_t, decltype(&std::free)> bytes(
      u8_normalize(UNINORM_NFC, reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size(), nullptr,
                   &length),
      &std::free);
  if (bytes == nullptr) return false;
  composed.assign(reinterpret_cast<const char*>(bytes.get()), length);
  return true;
}

}  // namespace kuku
