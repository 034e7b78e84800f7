/*
 * Appends stamped lines to one file, which Open creates and the destructor closes. Write hands
 * each line to the system before it returns.
 */
#include "hosts/headless/trace.h"

#include <cerrno>
#include <cstring>

#include "platform/host.h"

namespace kuku {

Trace::~Trace() {
  if (file_ != nullptr) std::fclose(file_);
}

bool Trace::Open(const std::filesystem::path& path, std::string& error) {
  path_ = path.string();
  file_ = std::fopen(path_.c_str(), "w");
  if (file_ == nullptr) {
    error = "cannot write the trace '" + path_ + "': " + std::strerror(errno);
    return false;
  }
  return true;
}

bool Trace::Write(uint64_t ticks, std::string_view event, std::string& error) {
  // A trace that was never opened counts as written, so callers need no check of their own.
  if (file_ == nullptr) return true;
  const double seconds = static_cast<double>(ticks) / kTicksPerSecond;
  // The length is passed along because a string_view need not end in a NUL.
  const bool written = std::fprintf(file_, "%.2f %.*s\n", seconds, static_cast<int>(event.size()),
                                    event.data()) > 0 &&
                       std::fflush(file_) == 0;
  if (!written) {
    error = "cannot write the trace '" + path_ + "': " + std::strerror(errno);
  }
  return written;
}

}  // namespace kuku
