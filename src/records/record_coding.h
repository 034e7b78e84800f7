// The codings a child's record carries its files in: Base64, so that any bytes travel inside
// a web page's text, and CRC-32, so that a file damaged or edited on the way is told apart
// from the one that was exported.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kuku {

std::string Base64Encode(std::string_view bytes);
// Nothing when `text` is not Base64 (a character outside its alphabet, a wrong length or
// padding). Line ends are not part of it: the caller joins the lines.
std::optional<std::string> Base64Decode(std::string_view text);
// The same, appended to `bytes`; false (and `bytes` of no use) when `text` is not Base64.
bool Base64DecodeInto(std::string_view text, std::string& bytes);

// The CRC-32 of zlib and PNG.
uint32_t Crc32(std::string_view bytes);

}  // namespace kuku
