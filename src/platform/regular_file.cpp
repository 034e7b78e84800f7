/*
 * Reads a whole file into memory, up to a limit, and turns a result into words for a message. The
 * path is looked at before it is opened, then the descriptor is looked at again, so that the type,
 * size and bytes kept belong to the file actually opened. A reported size over the limit ends the
 * work early; otherwise it only sets the first buffer, and the count of bytes read decides between
 * kRead and kTooLong.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file_descriptor.h"

namespace kuku {

namespace {

RegularFile Outcome(RegularFile::Result result, int error = 0) {
  RegularFile file;
  file.result = result;
  file.error = error;
  return file;
}

}  // namespace

RegularFile ReadRegularFile(const std::filesystem::path& path, uintmax_t limit) {
  using Result = RegularFile::Result;
  struct stat looked {};
  if (::stat(path.c_str(), &looked) != 0) {
    return errno == ENOENT ? Outcome(Result::kMissing) : Outcome(Result::kFailed, errno);
  }
  if (!S_ISREG(looked.st_mode)) return Outcome(Result::kNotAFile);
  // Not blocking, for a pipe put in the file's place between the look and the opening; the
  // look at what was opened refuses it.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) {
    return errno == ENOENT ? Outcome(Result::kMissing) : Outcome(Result::kFailed, errno);
  }
  RegularFile file;
  if (::fstat(fd.get(), &file.info) != 0) return Outcome(Result::kFailed, errno);
  if (!S_ISREG(file.info.st_mode)) return Outcome(Result::kNotAFile);
  if (static_cast<uintmax_t>(file.info.st_size) > limit) {
    file.result = Result::kTooLong;
    return file;
  }
  // One byte more than the limit tells a file that grew meanwhile (no limit: none to tell).
  const uintmax_t most = limit == UINTMAX_MAX ? limit : limit + 1;
  // The extra byte leaves room for the read that finds the end: a size of 10 under a limit of 100
  // gives 11 bytes, one read of 10, then one of 0.
  file.bytes.resize(static_cast<size_t>(
      std::min<uintmax_t>(static_cast<uintmax_t>(file.info.st_size) + 1, most)));
  size_t done = 0;
  for (;;) {
    if (done == file.bytes.size()) {
      // Already one byte past the limit, which is proof enough.
      if (done >= most) break;
      file.bytes.resize(static_cast<size_t>(std::min<uintmax_t>(most, done * 2 + 4096)));
    }
    const ssize_t got = ::read(fd.get(), file.bytes.data() + done, file.bytes.size() - done);
    // A signal came before any byte did; nothing is lost by reading again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Outcome(Result::kFailed, errno);
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  file.bytes.resize(done);
  file.result = done > limit ? Result::kTooLong : Result::kRead;
  if (file.result == Result::kTooLong) file.bytes.clear();
  return file;
}

std::string RegularFileProblem(const RegularFile& file) {
  switch (file.result) {
    case RegularFile::Result::kRead:
      return "";
    case RegularFile::Result::kMissing:
      return "does not exist";
    case RegularFile::Result::kNotAFile:
      return "is not a file";
    case RegularFile::Result::kTooLong:
      return "is far too long to be kuku's";
    case RegularFile::Result::kFailed:
      break;
  }
  return std::string("cannot be read: ") + std::strerror(file.error);
}

}  // namespace kuku
