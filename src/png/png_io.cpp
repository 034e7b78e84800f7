#include "png/png_io.h"

#include <png.h>

#include <cstring>
#include <system_error>

namespace kuku {

namespace {

// The simplified reader and writer report their own failures in image.message.
std::string Message(const png_image& image) {
  return image.message[0] != '\0' ? std::string(image.message) : std::string("unknown error");
}

}  // namespace

bool WritePng(const std::filesystem::path& path, int width, int height, const uint32_t* rgb,
              std::string& error) {
  if (width < 1 || height < 1 || rgb == nullptr) {
    error = path.string() + ": nothing to write (" + std::to_string(width) + " x " +
            std::to_string(height) + " pixels)";
    return false;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < bytes.size() / 3; ++i) {
    bytes[3 * i] = static_cast<uint8_t>(rgb[i] >> 16);
    bytes[3 * i + 1] = static_cast<uint8_t>(rgb[i] >> 8);
    bytes[3 * i + 2] = static_cast<uint8_t>(rgb[i]);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  const bool written =
      png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
  if (!written) {
    error = path.string() + ": cannot write the PNG file: " + Message(image);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);  // never leave half a file behind
  }
  png_image_free(&image);
  return written;
}

bool ReadPng(const std::filesystem::path& path, RgbImage& result, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = path.string() + ": cannot read the PNG file: " + Message(image);
    png_image_free(&image);
    return false;
  }
  // Far beyond any picture or screen; refused rather than asking for gigabytes of memory.
  constexpr png_uint_32 kLargestSide = 16384;
  if (image.width > kLargestSide || image.height > kLargestSide) {
    error = path.string() + ": the image is " + std::to_string(image.width) + " x " +
            std::to_string(image.height) + " pixels, too large to read";
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  // A 16-bit file that says nothing of its colours holds plain colour values like an 8-bit
  // one; taken as linear light they would come out brighter and miss the palette.
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    error = path.string() + ": cannot read the PNG file: " + Message(image);
    png_image_free(&image);
    return false;
  }
  result.width = static_cast<int>(image.width);
  result.height = static_cast<int>(image.height);
  const size_t count = static_cast<size_t>(image.width) * image.height;
  result.pixels.resize(count);
  result.alpha.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = &bytes[4 * i];
    result.pixels[i] = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    result.alpha[i] = p[3];
  }
  png_image_free(&image);
  return true;
}

}  // namespace kuku
