#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <system_error>

#include "platform/file_descriptor.h"

namespace kuku {

namespace {

constexpr mode_t kPermissionBits = 0777;
constexpr std::string_view kUniqueSuffix = "XXXXXX";

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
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

// The mode a file made with 0666 would get.
mode_t NewFileMode() {
#ifdef __EMSCRIPTEN__
  // The browser's C library keeps a umask of 0777 that its file system never applies: a file
  // made there gets the mode asked for.
  return 0666;
#endif
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

bool IsTemporaryName(const std::string& entry, const std::string& prefix) {
  return entry.size() == prefix.size() + kUniqueSuffix.size() &&
         entry.compare(0, prefix.size(), prefix) == 0;
}

// Removes a temporary left by a killed save. A save holds a lock on its temporary from the
// moment it exists until it is renamed or removed, so a file that is unlocked is no longer
// being written; the age covers the instant between making the file and locking it.
void RemoveIfStale(const std::filesystem::path& path) {
  FileDescriptor fd(
      ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) return;  // a link, or not ours to read: left alone
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  if (std::time(nullptr) - info.st_mtime < kStaleTemporaryAge.count()) return;
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return;  // its program is still writing it
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0 || named.st_dev != info.st_dev ||
      named.st_ino != info.st_ino) {
    return;
  }
  ::unlink(path.c_str());
}

void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& prefix) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    if (IsTemporaryName(entries->path().filename().string(), prefix)) {
      RemoveIfStale(entries->path());
    }
  }
}

}  // namespace

SaveTarget FindSaveTarget(const std::filesystem::path& path) {
  SaveTarget target;
  target.path = path;
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return target;
    target.kind = SaveTarget::Kind::kOther;
    target.error = errno;
    return target;
  }
  if (S_ISLNK(info.st_mode)) {
    std::error_code error;
    const std::filesystem::path end = std::filesystem::canonical(path, error);
    if (error || ::stat(end.c_str(), &info) != 0) {
      target.kind = SaveTarget::Kind::kOther;  // a link to nothing, or a loop of links
      return target;
    }
    target.path = end;
  }
  target.kind = S_ISREG(info.st_mode) ? SaveTarget::Kind::kFile : SaveTarget::Kind::kOther;
  target.info = info;
  return target;
}

int SaveWhole(const SaveTarget& target, std::span<const uint8_t> bytes) {
  if (target.kind == SaveTarget::Kind::kOther) return target.error != 0 ? target.error : EINVAL;
  const std::filesystem::path folder = FolderOf(target.path);
  const std::string prefix = target.path.filename().string() + std::string(kTemporaryMark);
  RemoveStaleTemporaries(folder, prefix);

  // A new file of a name nobody else has: never a link, never a file that was there.
  std::string temporary = (folder / prefix).string() + std::string(kUniqueSuffix);
  FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC | O_NOFOLLOW));
  if (!fd.valid()) return errno;
  // Held until the temporary is renamed or removed, so that no other save takes it as stale.
  ::flock(fd.get(), LOCK_EX);
  const auto fail = [&temporary](int error) {
    ::unlink(temporary.c_str());
    return error;
  };

  if (target.kind == SaveTarget::Kind::kFile) {
    // The owner first: changing it may clear mode bits. Only root may give a file away, and
    // the file then stays its owner's.
    if (::fchown(fd.get(), target.info.st_uid, target.info.st_gid) != 0) {
      // Not ours to give: the new file is the saver's, as any file it makes.
    }
    if (::fchmod(fd.get(), target.info.st_mode & kPermissionBits) != 0) return fail(errno);
  } else if (::fchmod(fd.get(), NewFileMode()) != 0) {
    return fail(errno);
  }
  if (!WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) return fail(errno);
  if (::rename(temporary.c_str(), target.path.c_str()) != 0) return fail(errno);

  // Makes the rename itself durable; a folder that cannot be synced loses nothing saved.
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) ::fsync(dir.get());
  return 0;
}

}  // namespace kuku
