#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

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

// A file made by another program between looking and making it is looked at again, a few times.
constexpr int kOpenTries = 3;

// The name a file too long to be records is kept under: "test.dat.damaged", or with a number
// when that is taken.
std::filesystem::path AsideName(const std::filesystem::path& path, int n) {
  std::filesystem::path aside = path;
  aside += ".damaged";
  if (n > 1) aside += "-" + std::to_string(n);
  return aside;
}

constexpr int kAsideNames = 100;

// Renames `from` to `to` unless `to` exists (errno EEXIST then).
bool RenameToFreeName(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
#else
  // Without renameat2 (the browser, where the program alone uses its folder): a look first.
  struct stat taken {};
  if (::lstat(to.c_str(), &taken) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
#endif
}

}  // namespace

FileDescriptor LockFolder(const std::filesystem::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) {
    while (::flock(fd.get(), LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  return fd;
}

RecordFile::RecordFile(const std::filesystem::path& folder, std::string_view name,
                       Oversize oversize, FileTurns* turns)
    : turn_(turns), folder_(folder) {
  if (!FolderExists(folder)) RaiseError(kPathNotFound);
  lock_ = LockFolder(folder);
  const std::filesystem::path named = folder / std::string(name);
  FileDescriptor fd;
  for (int tries = 0; !fd.valid(); ++tries) {
    if (tries == kOpenTries) RaiseError(kBadFileMode);
    target_ = FindSaveTarget(named);
    switch (target_.kind) {
      case SaveTarget::Kind::kOther:
        RaiseOpenError(target_.error);
      case SaveTarget::Kind::kMissing:
        fd = FileDescriptor(
            ::open(named.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (fd.valid()) break;
        if (errno == EEXIST) continue;  // made by another program just now
        // Reading needs no write access: in a read-only folder a missing file reads as empty.
        if (errno == EACCES || errno == EROFS || errno == EPERM) return;
        RaiseOpenError(errno);
      case SaveTarget::Kind::kFile:
        fd = FileDescriptor(::open(target_.path.c_str(),
                                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (fd.valid()) break;
        if (errno == ENOENT) continue;  // removed just now
        RaiseOpenError(errno);
    }
  }
  // What was opened is what is saved over: a link changed meanwhile cannot redirect the save.
  if (::fstat(fd.get(), &target_.info) != 0 || !S_ISREG(target_.info.st_mode)) {
    RaiseError(kBadFileMode);
  }
  target_.kind = SaveTarget::Kind::kFile;
  if (static_cast<uintmax_t>(target_.info.st_size) > kLargestFile) {
    if (oversize == Oversize::kRefuse) RaiseError(kBadFileMode);
    set_aside_ = true;
    return;
  }
  bytes_ = ReadUpTo(fd.get(), static_cast<size_t>(target_.info.st_size));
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
  if (changed_) {
    if (set_aside_) SetAside();
    if (!keep_name_.empty() && !kept_.empty() && kept_ != bytes_) {
      const SaveTarget keep = FindSaveTarget(folder_ / keep_name_);
      if (const int error = SaveWhole(keep, kept_); error != 0) RaiseOpenError(error);
    }
    if (const int error = SaveWhole(target_, bytes_); error != 0) RaiseOpenError(error);
  }
  lock_.Reset();
  turn_.End();
}

void RecordFile::KeepReplacedAs(std::string_view name) {
  keep_name_ = name;
  kept_ = bytes_;
}

// Nothing is destroyed: the old file gets a second name before the new one takes the first.
void RecordFile::SetAside() const {
  const std::filesystem::path& path = target_.path;
  for (int n = 1; n <= kAsideNames; ++n) {
    const std::filesystem::path aside = AsideName(path, n);
    if (::link(path.c_str(), aside.c_str()) == 0) return;
    if (errno == EEXIST) continue;
    // A file system without hard links: the file moves to its new name, replacing nothing.
    if (RenameToFreeName(path, aside)) return;
    if (errno == EEXIST) continue;
    RaiseOpenError(errno);
  }
  RaiseError(kBadFileMode);
}

FileDescriptor Files::OpenToRead(std::string_view name, struct stat& info) const {
  if (!FolderExists(folder_)) RaiseError(kPathNotFound);
  const std::filesystem::path path = folder_ / std::string(name);
  // Looked at first: only a regular file (or a link to one) is opened.
  struct stat looked {};
  if (::stat(path.c_str(), &looked) == 0 && !S_ISREG(looked.st_mode)) {
    RaiseFileError(kBadFileMode, path.string());
  }
  // Not blocking: a named pipe put there since would otherwise wait for a writer forever. It
  // is refused below, as is everything but a regular file, on which the flag changes nothing.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) RaiseFileError(kFileNotFound, path.string());
    RaiseFileError(kBadFileMode, path.string());
  }
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    RaiseFileError(kBadFileMode, path.string());
  }
  return fd;
}

std::vector<uint8_t> Files::ReadPrefix(std::string_view name, size_t limit) const {
  struct stat info {};
  const FileDescriptor fd = OpenToRead(name, info);
  return ReadUpTo(fd.get(), limit);
}

std::vector<uint8_t> Files::ReadSuffix(std::string_view name, size_t limit) const {
  struct stat info {};
  const FileDescriptor fd = OpenToRead(name, info);
  const auto size = static_cast<uintmax_t>(info.st_size);
  if (size > limit && ::lseek(fd.get(), static_cast<off_t>(size - limit), SEEK_SET) < 0) {
    RaiseFileError(kBadFileMode, (folder_ / std::string(name)).string());
  }
  return ReadUpTo(fd.get(), limit);
}

bool Files::AppendLine(std::string_view name, std::string_view header, std::string_view line,
                       std::string& error, std::string_view apart_from) const {
  const FileTurn turn(turns_);
  // In the folder's turn, as a save of records is: a program that rewrites the log whole
  // (an import uniting two logs) never drops a line added while it works.
  const FileDescriptor lock = LockFolder(folder_);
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
  if (!apart_from.empty()) {
    struct stat other {};
    const std::filesystem::path other_path = folder_ / std::string(apart_from);
    if (::stat(other_path.c_str(), &other) == 0 && other.st_dev == info.st_dev &&
        other.st_ino == info.st_ino) {
      error = "it is the same file as " + std::string(apart_from);
      return false;
    }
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
