// Reading a file that someone else may have put there (a record, a folder's files, the kept
// language): it is looked at before it is opened, and only a regular file, or a link to one,
// is read. A named pipe, a device or a folder of that name is refused without waiting.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace kuku {

struct RegularFile {
  enum class Result {
    kRead,
    kMissing,   // nothing of that name (or a link to nothing)
    kNotAFile,  // a folder, pipe, device or socket
    kTooLong,   // longer than the limit
    kFailed,    // could not be read: `error` says why
  };
  Result result = Result::kFailed;
  std::string bytes;    // the whole file, for kRead
  struct stat info {};  // of the file read, for kRead and kTooLong
  int error = 0;        // errno, for kFailed
};

// The whole file at `path` when it is a regular file of at most `limit` bytes.
RegularFile ReadRegularFile(const std::filesystem::path& path, uintmax_t limit);

// What is wrong, for a message: "is not a file", "cannot be read: Permission denied", ...;
// empty for kRead.
std::string RegularFileProblem(const RegularFile& file);

}  // namespace kuku
