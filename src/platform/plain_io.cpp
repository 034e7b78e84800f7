/*
 * Writes bytes by length through C's stdio, so text needs no ending zero, and flushes each time
 * instead of leaving it buffered.
 */
#include "platform/plain_io.h"

namespace kuku {

void WriteLine(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

bool WriteAll(std::FILE* stream, std::string_view bytes) {
  const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), stream);
  return std::fflush(stream) == 0 && written == bytes.size();
}

}  // namespace kuku
