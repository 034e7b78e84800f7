// kuku-gra: makes the drill's picture files from PNG images of palette colours, and back, so
// that anyone can draw their own digits, times sign and apple.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kuku-gra/picture_codec.h"
#include "pictures/picture_file.h"
#include "platform/screen.h"
#include "platform/whole_file.h"
#include "png/png_io.h"

namespace {

constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

constexpr std::string_view kUsage =
    "usage: kuku-gra encode IN.png OUT.gra   make a picture file from a PNG image\n"
    "       kuku-gra decode IN.gra OUT.png   make a PNG image from a picture file\n"
    "       kuku-gra info IN.gra             tell a picture file's size, bytes and colours\n"
    "The image may use only the 16 screen colours, exactly, fully opaque; a picture needs\n"
    "4 + 4 x ceil(width / 8) x height bytes, at most 1602 (48 x 48 needs 1156).\n";

constexpr const char* kColourNames[16] = {
    "black",    "blue",         "green",       "cyan",       "red",        "magenta",
    "yellow",   "white",        "grey",        "dark blue",  "dark green", "dark cyan",
    "dark red", "dark magenta", "dark yellow", "light grey",
};

int Fail(const std::string& message) {
  std::cerr << "kuku-gra: " << message << "\n";
  return kFailed;
}

// The first bytes of a file, as many as the loader ever reads.
std::optional<std::vector<uint8_t>> ReadPictureFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open: " + std::strerror(errno);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(kuku::kPictureFileLimit);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) {
    error = path + ": cannot read: " + std::strerror(errno);
    return std::nullopt;
  }
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

// Written whole beside the old picture and renamed over it, so that a failure or a kill midway
// leaves the picture that was there (the drill may be reading it at that moment). A link is
// followed to the regular file it leads to; anything else of that name is left alone.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  const kuku::SaveTarget target = kuku::FindSaveTarget(path);
  if (target.kind == kuku::SaveTarget::Kind::kOther) {
    error = path + ": cannot write: " +
            (target.error != 0 ? std::strerror(target.error) : "not a regular file");
    return false;
  }
  if (const int failed = kuku::SaveWhole(target, bytes); failed != 0) {
    error = path + ": cannot write: " + std::strerror(failed);
    return false;
  }
  return true;
}

int Encode(const std::string& in, const std::string& out) {
  kuku::RgbImage image;
  std::string error;
  // A picture larger than the screen is refused from the PNG's header, before it is decoded.
  const kuku::PngLimit screen{kuku::kScreenWidth, kuku::kScreenHeight,
                              "the " + std::to_string(kuku::kScreenWidth) + " x " +
                                  std::to_string(kuku::kScreenHeight) + " screen"};
  if (!kuku::ReadPng(in, image, error, screen)) return Fail(error);
  const std::optional<std::vector<uint8_t>> file = kuku::EncodePictureFile(image, error);
  if (!file) return Fail(in + ": " + error);
  if (!WriteFile(out, *file, error)) return Fail(error);
  return 0;
}

int Decode(const std::string& in, const std::string& out) {
  std::string error;
  const std::optional<std::vector<uint8_t>> file = ReadPictureFile(in, error);
  if (!file) return Fail(error);
  const std::optional<kuku::RgbImage> image = kuku::DecodePictureFile(*file, error);
  if (!image) return Fail(in + ": " + error);
  if (!kuku::WritePng(out, image->width, image->height, image->pixels.data(), error)) {
    return Fail(error);
  }
  return 0;
}

int Info(const std::string& in) {
  std::string error;
  const std::optional<std::vector<uint8_t>> file = ReadPictureFile(in, error);
  if (!file) return Fail(error);
  const std::optional<kuku::PictureSummary> summary = kuku::SummarizePictureFile(*file, error);
  if (!summary) return Fail(in + ": " + error);
  std::cout << in << ": " << summary->width << " x " << summary->height << " pixels\n"
            << "bytes: " << summary->block_bytes << " for the picture, L = " << summary->length
            << " in the file (a buffer holds 1602)\n"
            << "colours used:";
  const char* separator = " ";
  for (int c = 0; c < 16; ++c) {
    if (summary->pixels_of_colour[c] == 0) continue;
    std::cout << separator << c << " " << kColourNames[c] << " (" << summary->pixels_of_colour[c]
              << " pixels)";
    separator = ", ";
  }
  std::cout << "\n";
  return 0;
}

int Run(const std::vector<std::string>& args) {
  if (args.size() == 3 && args[0] == "encode") return Encode(args[1], args[2]);
  if (args.size() == 3 && args[0] == "decode") return Decode(args[1], args[2]);
  if (args.size() == 2 && args[0] == "info") return Info(args[1]);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  std::cerr << kUsage;
  return kBadArguments;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::bad_alloc&) {
    return Fail("out of memory");
  }
}
