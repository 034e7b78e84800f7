#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/runtime_error.h"

namespace kuku {

namespace {

[[noreturn]] void RaiseOpenError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      RaiseError(kPathNotFound);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // over the largest file this process may write
      RaiseError(kDiskFull);
    default:
      RaiseError(kBadFileMode);
  }
}

// Reads up to `limit` bytes of an open file descriptor.
std::vector<uint8_t> ReadUpTo(int fd, size_t limit) {
  std::vector<uint8_t> bytes;
  uint8_t chunk[4096];
  while (bytes.size() < limit) {
    const size_t want = std::min(sizeof chunk, limit - bytes.size());
    const ssize_t got = ::read(fd, chunk, want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) RaiseError(kBadFileMode);
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return bytes;
}

bool FolderExists(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_directory(folder, error);
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports whether the close itself succeeded.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Writes all bytes; false with errno set on failure.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      if (wrote == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(wrote);
  }
  return true;
}

}  // namespace

RecordFile::RecordFile(const std::filesystem::path& folder, std::string_view name)
    : path_(folder / std::string(name)) {
  if (!FolderExists(folder)) RaiseError(kPathNotFound);
  FileDescriptor fd(::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
  if (fd.get() < 0) RaiseOpenError(errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) RaiseError(kBadFileMode);
  if (static_cast<uintmax_t>(info.st_size) > kLargestFile) RaiseError(kBadFileMode);
  bytes_ = ReadUpTo(fd.get(), static_cast<size_t>(info.st_size));
}

RecordFile::~RecordFile() = default;

RecordFile::Record RecordFile::Read(int n) const {
  Record record{};
  if (n < 1) RaiseError(kIllegalFunctionCall);
  const size_t offset = static_cast<size_t>(n - 1) * kRecordLength;
  for (size_t i = 0; i < kRecordLength && offset + i < bytes_.size(); ++i) {
    record[i] = bytes_[offset + i];
  }
  return record;
}

void RecordFile::Write(int n, const Record& record) {
  if (n < 1) RaiseError(kIllegalFunctionCall);
  const size_t offset = static_cast<size_t>(n - 1) * kRecordLength;
  if (bytes_.size() < offset + kRecordLength) bytes_.resize(offset + kRecordLength, 0);
  std::copy(record.begin(), record.end(), bytes_.begin() + static_cast<ptrdiff_t>(offset));
  changed_ = true;
}

void RecordFile::Close() {
  if (!open_) return;
  open_ = false;
  if (!changed_) return;

  std::filesystem::path temporary = path_;
  temporary += ".new";
  FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) RaiseOpenError(errno);
  const bool written = WriteAll(fd.get(), bytes_) && ::fsync(fd.get()) == 0;
  const int write_error = errno;
  if (!fd.Close() || !written) {
    const int error = written ? errno : write_error;
    ::unlink(temporary.c_str());
    RaiseOpenError(error == 0 ? ENOSPC : error);
  }
  if (::rename(temporary.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    RaiseOpenError(error);
  }
  // Make the rename itself durable.
  FileDescriptor folder(::open(path_.parent_path().empty() ? "." : path_.parent_path().c_str(),
                               O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) ::fsync(folder.get());
}

std::vector<uint8_t> Files::ReadPrefix(std::string_view name, size_t limit) const {
  if (!FolderExists(folder_)) RaiseError(kPathNotFound);
  const std::filesystem::path path = folder_ / std::string(name);
  // Not blocking: a named pipe would otherwise wait for a writer forever. It is refused
  // below, as is everything but a regular file, on which the flag changes nothing.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) RaiseError(kFileNotFound);
    RaiseError(kBadFileMode);
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) RaiseError(kBadFileMode);
  return ReadUpTo(fd.get(), limit);
}

bool Files::AppendLine(std::string_view name, std::string_view header, std::string_view line,
                       std::string& error) const {
  const std::filesystem::path path = folder_ / std::string(name);
  // Not blocking, so that a named pipe of that name cannot hold the program up.
  FileDescriptor fd(
      ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644));
  if (fd.get() < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "not a regular file";
    return false;
  }
  std::string text;
  if (info.st_size == 0) {
    text.append(header).push_back('\n');
  } else {
    char last = '\n';
    if (::pread(fd.get(), &last, 1, info.st_size - 1) == 1 && last != '\n') text.push_back('\n');
  }
  text.append(line).push_back('\n');
  ssize_t wrote = 0;
  do {
    wrote = ::write(fd.get(), text.data(), text.size());
  } while (wrote < 0 && errno == EINTR);
  if (wrote != static_cast<ssize_t>(text.size())) {
    error = wrote < 0 ? std::strerror(errno) : std::strerror(ENOSPC);
    return false;
  }
  if (!fd.Close()) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace kuku
