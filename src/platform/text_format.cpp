// Placeholder bodies; written in their own change.
#include "platform/text_format.h"

namespace kuku {
std::vector<char32_t> DecodeUtf8(std::string_view) { return {}; }
std::string EncodeUtf8(char32_t) { return {}; }
std::string EncodeUtf8(const std::vector<char32_t>&) { return {}; }
int CharWidth(char32_t) { return 1; }
int TextWidth(std::string_view) { return 0; }
std::string DecimalText(int) { return {}; }
std::string FullWidth(std::string_view) { return {}; }
std::string RightJustify(std::string_view, int) { return {}; }
std::string FormatField(std::string_view, std::string_view) { return {}; }
}  // namespace kuku
