// Saving a file whole. The new contents go to a temporary file of a name of its own beside
// the file, are flushed to disk and renamed over it. A rename is atomic: a reader, or another
// program saving the same file at the same moment, finds the old contents or the new ones,
// never a mix and never an empty file. A save killed midway leaves only its temporary file,
// which a later save clears away.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace kuku {

// What a save of a path replaces.
struct SaveTarget {
  enum class Kind {
    kMissing,  // nothing there yet: the save makes a plain file
    kFile,     // a regular file, or the regular file a link leads to
    kOther,    // a folder, device or pipe, or a link to one or to nothing: never replaced
  };
  Kind kind = Kind::kMissing;
  std::filesystem::path path;  // the file itself, at the end of any links
  struct stat info {};         // of that file, for kFile
  int error = 0;               // errno when the path could not be looked at (kind kOther)
};

// Follows a link at `path` to its end, so that a save keeps the link and writes the file it
// leads to.
SaveTarget FindSaveTarget(const std::filesystem::path& path);

// Temporary files are named after the file: "test.dat" saves through "test.dat.new-XXXXXX".
inline constexpr std::string_view kTemporaryMark = ".new-";
// A temporary this old whose writer holds no lock on it was left by a save that was killed.
inline constexpr std::chrono::seconds kStaleTemporaryAge{60};

// Replaces the file of a kMissing or kFile target by `bytes`, keeping a file's permission bits
// (and owner, where the program may set it); a new file gets the usual mode of new files.
// Clears away stale temporaries of earlier saves first. Returns 0, or the errno of the step
// that failed; the file is then as it was and no temporary is left.
int SaveWhole(const SaveTarget& target, std::span<const uint8_t> bytes);

}  // namespace kuku
