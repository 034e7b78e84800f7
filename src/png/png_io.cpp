#include "png/png_io.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace kuku {

namespace {

// The simplified reader and writer report their own failures in image.message.
std::string Message(const png_image& image) {
  return image.message[0] != '\0' ? std::string(image.message) : std::string("unknown error");
}

// The state of one read; libpng's own structures go with it.
struct PngReader {
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  char message[256] = "unknown error";

  ~PngReader() {
    if (png != nullptr) png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    if (file != nullptr) std::fclose(file);
  }
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* reader = static_cast<PngReader*>(png_get_error_ptr(png));
  std::snprintf(reader->message, sizeof reader->message, "%s", message);
  png_longjmp(png, 1);
}

// A damaged chunk that does not hold pixels changes nothing that is read.
void OnPngWarning(png_structp, png_const_charp) {}

enum class ReadOutcome { kRead, kTooLarge, kFailed };

// Decodes the image as 8-bit RGBA rows into `rgba`. libpng leaves this frame by longjmp on an
// error, so it holds no object of its own that needs destroying.
ReadOutcome ReadRgba(PngReader& reader, const PngLimit& limit, png_uint_32& width,
                     png_uint_32& height, std::vector<uint8_t>& rgba) {
  png_structp png = reader.png;
  png_infop info = reader.info;
  if (setjmp(png_jmpbuf(png))) return ReadOutcome::kFailed;
  png_init_io(png, reader.file);
  png_read_info(png, info);
  width = png_get_image_width(png, info);
  height = png_get_image_height(png, info);
  if (width > static_cast<png_uint_32>(limit.width) ||
      height > static_cast<png_uint_32>(limit.height)) {
    return ReadOutcome::kTooLarge;
  }
  // Every kind of PNG as 8-bit RGBA, with no gamma or colour conversion asked for.
  const int colour_type = png_get_color_type(png, info);
  png_set_expand(png);  // palettes to RGB, small greys to 8 bits, a transparent colour to alpha
  png_set_scale_16(png);
  if (colour_type == PNG_COLOR_TYPE_GRAY || colour_type == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
  }
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);  // opaque where the file has no alpha
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) {
    std::snprintf(reader.message, sizeof reader.message, "a kind of PNG not read here");
    return ReadOutcome::kFailed;
  }
  rgba.resize(static_cast<size_t>(width) * height * 4);
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, &rgba[static_cast<size_t>(y) * width * 4], nullptr);
    }
  }
  png_read_end(png, nullptr);
  return ReadOutcome::kRead;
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

bool ReadPng(const std::filesystem::path& path, RgbImage& result, std::string& error,
             const PngLimit& limit) {
  PngReader reader;
  reader.file = std::fopen(path.c_str(), "rb");
  if (reader.file == nullptr) {
    error = path.string() + ": cannot read the PNG file: " + std::strerror(errno);
    return false;
  }
  reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, OnPngError, OnPngWarning);
  if (reader.png != nullptr) reader.info = png_create_info_struct(reader.png);
  if (reader.info == nullptr) {
    error = path.string() + ": cannot read the PNG file: out of memory";
    return false;
  }
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  std::vector<uint8_t> rgba;
  switch (ReadRgba(reader, limit, width, height, rgba)) {
    case ReadOutcome::kRead:
      break;
    case ReadOutcome::kTooLarge:
      error = path.string() + ": the image is " + std::to_string(width) + " x " +
              std::to_string(height) + " pixels, larger than " + limit.name;
      return false;
    case ReadOutcome::kFailed:
      error = path.string() + ": cannot read the PNG file: " + reader.message;
      return false;
  }
  result.width = static_cast<int>(width);
  result.height = static_cast<int>(height);
  const size_t count = static_cast<size_t>(width) * height;
  result.pixels.resize(count);
  result.alpha.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = &rgba[4 * i];
    result.pixels[i] = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    result.alpha[i] = p[3];
  }
  return true;
}

}  // namespace kuku
