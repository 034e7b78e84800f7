// Text from a file, made safe to stand in a page: in an element or in a quoted attribute.
#pragma once

#include <string>
#include <string_view>

namespace kuku {

// & < > " ' as character references; everything else as it is.
std::string HtmlEscape(std::string_view text);

}  // namespace kuku
