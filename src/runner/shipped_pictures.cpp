#include "runner/shipped_pictures.h"

#include "pictures/drill_pictures.h"

namespace kuku {

namespace fs = std::filesystem;

fs::path FindShippedPictures() {
  std::error_code failure;
  const fs::path program = fs::read_symlink("/proc/self/exe", failure);
  if (failure) return {};
  const fs::path beside = program.parent_path();
  for (const fs::path& candidate :
       {beside / "pictures", beside / KUKU_SHARE_FROM_PROGRAM / "pictures"}) {
    if (fs::is_directory(candidate, failure)) return candidate.lexically_normal();
  }
  return {};
}

bool CopyMissingPictures(const fs::path& shipped, const fs::path& folder, std::string& error) {
  for (const std::string& name : PictureFileNames()) {
    const fs::path target = folder / name;
    std::error_code failure;
    // A dangling link or anything else under the name is the user's: left alone.
    if (fs::symlink_status(target, failure).type() != fs::file_type::not_found) continue;
    const fs::path source = shipped / name;
    if (!fs::is_regular_file(source, failure)) {
      error = "the picture '" + name + "' is missing from kuku's own pictures in '" +
              shipped.string() + "': reinstall kuku, or put the picture in '" + folder.string() +
              "'";
      return false;
    }
    // Never over a file: one that appeared meanwhile stays as it is.
    if (!fs::copy_file(source, target, fs::copy_options::none, failure) &&
        failure != std::errc::file_exists) {
      error = "cannot copy the picture '" + name + "' into '" + folder.string() +
              "': " + failure.message();
      // What a copy cut short left is no picture (the name was free before it).
      fs::remove(target, failure);
      return false;
    }
  }
  return true;
}

}  // namespace kuku
