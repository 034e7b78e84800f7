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
// The largest image a reader takes, and what the message refusing a larger one calls it.
struct PngLimit {
  int width = 16384;
  int height = 16384;
  std::string name = "16384 x 16384 pixels";
};

// Reads any PNG as 8-bit RGB with alpha. The values are taken as stored, whatever gamma or
// colour profile the file names: they are what the picture's author put there. An image larger
// than the limit is refused from its header, before anything is decoded. Returns false with a
// message on failure.
bool ReadPng(const std::filesystem::path& path, RgbImage& image, std::string& error,
             const PngLimit& limit = {});

}  // namespace kuku
