/*
 * Goes through the text once, byte by byte, so the ampersands it writes are not escaped again and
 * the bytes of UTF-8 characters pass unchanged.
 */
#include "report/html_text.h"

namespace kuku {

std::string HtmlEscape(std::string_view text) {
  std::string html;
  html.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '"':
        html += "&quot;";
        break;
      case '\'':
        html += "&#39;";
        break;
      default:
        html += c;
    }
  }
  return html;
}

}  // namespace kuku
