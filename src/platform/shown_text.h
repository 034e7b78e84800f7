// Text from outside the program (a file's name, a record's contents) as it may be shown on a
// terminal, where a control character could move the cursor, retitle the window or worse.
#pragma once

#include <string>
#include <string_view>

namespace kuku {

// `text` with each control character (C0, DEL, and C1 in UTF-8) and each backslash written
// as \xNN (\\ for a backslash); everything else as it is.
std::string ShownText(std::string_view text);

}  // namespace kuku
