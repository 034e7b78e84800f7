// The trace of a headless run: one line for each event, stamped with the virtual time since
// the start. Every line is flushed at once, so the trace survives any way the run ends.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace kuku {

class Trace {
 public:
  Trace() = default;  // traces nothing
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;
  ~Trace();

  // Creates or empties the file; false with a message when it cannot.
  bool Open(const std::filesystem::path& path, std::string& error);

  // Writes "T EVENT" with T the ticks as seconds, two decimals. Nothing when not open;
  // false with a message when the line could not be written.
  bool Write(uint64_t ticks, std::string_view event, std::string& error);

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
};

}  // namespace kuku
