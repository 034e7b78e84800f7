// Messages and pages through the C library: what the program writes, without the C++ library's
// streams and locales, which the browser would otherwise download with the program.
#pragma once

#include <cstdio>
#include <string_view>

namespace kuku {

// The text and a new line, written at once.
void WriteLine(std::FILE* stream, std::string_view text);
// The bytes, written at once; false when they could not all be written.
bool WriteAll(std::FILE* stream, std::string_view bytes);

}  // namespace kuku
