/*
 * Saves the screen to a file, either composed into a pixel buffer and encoded as PNG, or as the
 * bytes of its text dump. Both writers report failure through a message that names the path.
 */
#include "hosts/headless/snapshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/screen.h"
#include "png/png_io.h"

namespace kuku {

bool WriteSnapshot(const ScreenView& view, const std::filesystem::path& path, std::string& error) {
  std::vector<uint32_t> rgb(static_cast<size_t>(kScreenWidth) * kScreenHeight);
  view.Compose(rgb.data(), true);
  std::string why;
  if (!WritePng(path, kScreenWidth, kScreenHeight, rgb.data(), why)) {
    error = "cannot write the snapshot '" + path.string() + "': " + why;
    return false;
  }
  return true;
}

bool WriteTextDump(const ScreenView& view, const std::filesystem::path& path, std::string& error) {
  const std::string rows = view.TextDump();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool written = file != nullptr && std::fwrite(rows.data(), 1, rows.size(), file) == rows.size();
  // Closed even after a short write, and its result counts, because buffered bytes may reach the
  // disk only here.
  if (file != nullptr) written = std::fclose(file) == 0 && written;
  if (!written) {
    error = "cannot write the text '" + path.string() + "': " + std::strerror(errno);
  }
  return written;
}

}  // namespace kuku
