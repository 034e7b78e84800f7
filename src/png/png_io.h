// PNG files of 0xRRGGBB pixels, for snapshots of the screen and for picture sources.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kuku {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, rows top to bottom
  std::vector<uint8_t> alpha;    // one per pixel, 255 opaque
};

// Writes an 8-bit RGB PNG. Returns false with a message on failure.
bool WritePng(const std::filesystem::path& path, int width, int height, const uint32_t* rgb,
              std::string& error);
// Reads any PNG as RGB with alpha. Returns false with a message on failure.
bool ReadPng(const std::filesystem::path& path, RgbImage& image, std::string& error);

}  // namespace kuku
