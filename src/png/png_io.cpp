// Placeholder bodies; written in their own change.
#include "png/png_io.h"

namespace kuku {
bool WritePng(const std::filesystem::path&, int, int, const uint32_t*, std::string& error) {
  error = "not written yet";
  return false;
}
bool ReadPng(const std::filesystem::path&, RgbImage&, std::string& error) {
  error = "not written yet";
  return false;
}
}  // namespace kuku
