#include "records/record_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/file_descriptor.h"
#include "platform/files.h"
#include "platform/regular_file.h"
#include "platform/whole_file.h"
#include "records/log_union.h"
#include "records/practice_log_lines.h"
#include "records/progress_file.h"

namespace kuku {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBackupMark = ".backup-";
// Backups of one save time that differ: far more than two devices ever make.
constexpr int kBackupNames = 100;
constexpr mode_t kPermissionBits = 0777;

struct LocalFile {
  std::string bytes;
  std::time_t saved = 0;  // when it was saved last
  struct stat info {};
};

// A file of the folder, looked at before it is read: nothing when there is none; false with
// a message when it cannot be read.
bool ReadLocal(const fs::path& path, uintmax_t limit, std::optional<LocalFile>& file,
               std::string& error) {
  RegularFile read = ReadRegularFile(path, limit);
  switch (read.result) {
    case RegularFile::Result::kMissing:
      file.reset();
      return true;
    case RegularFile::Result::kRead:
      file = LocalFile{std::move(read.bytes), read.info.st_mtime, read.info};
      return true;
    case RegularFile::Result::kTooLong:
      error = path.string() + " is too long to be kuku's (" + std::to_string(read.info.st_size) +
              " bytes)";
      return false;
    case RegularFile::Result::kNotAFile:
      error = path.string() + " is not a file";
      return false;
    case RegularFile::Result::kFailed:
      break;
  }
  error = "cannot read " + path.string() + ": " + std::strerror(read.error);
  return false;
}

// A file the import writes. Its new contents are staged in a temporary beside it, and, when
// it replaces a file that a later failure could make it put back, the old contents in a
// second one, so that putting it back is a rename.
struct PlannedFile {
  fs::path target;                    // the file itself, at the end of any links
  std::string bytes;                  // its new contents
  std::optional<std::time_t> saved;   // given to the new file as its time
  std::optional<LocalFile> old;       // the file it replaces
  std::string words;                  // for the outcome: "history.csv: brought in"
  std::string staged, kept;           // the temporaries
  FileDescriptor staged_fd, kept_fd;  // locked, so that no save takes them as stale
};

// Writes `bytes` to a new temporary beside `target`, with the mode, owner and times given.
// Returns 0 or the errno of the step that failed (no temporary is left then).
int WriteTemporary(const fs::path& target, std::string_view bytes, mode_t mode,
                   const struct stat* owner, const struct timespec* times, std::string& name,
                   FileDescriptor& fd) {
  name = target.string() + std::string(kTemporaryMark) + "XXXXXX";
  fd = FileDescriptor(::mkostemp(name.data(), O_CLOEXEC | O_NOFOLLOW));
  if (!fd.valid()) {
    name.clear();
    return errno;
  }
  ::flock(fd.get(), LOCK_EX);
  const auto fail = [&](int error) {
    ::unlink(name.c_str());
    name.clear();
    fd.Reset();
    return error;
  };
  if (owner != nullptr && ::fchown(fd.get(), owner->st_uid, owner->st_gid) != 0) {
    // Not ours to give: the file is the importer's, as any file it makes.
  }
  if (::fchmod(fd.get(), mode) != 0) return fail(errno);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return fail(wrote == 0 ? ENOSPC : errno);
    done += static_cast<size_t>(wrote);
  }
  if (times != nullptr && ::futimens(fd.get(), times) != 0) return fail(errno);
  if (::fsync(fd.get()) != 0) return fail(errno);
  return 0;
}

mode_t NewFileMode() {
#ifdef __EMSCRIPTEN__
  return 0666;  // the browser's file system applies no umask
#else
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
#endif
}

void RemoveTemporaries(std::vector<PlannedFile>& steps) {
  for (PlannedFile& step : steps) {
    for (std::string* name : {&step.staged, &step.kept}) {
      if (!name->empty()) ::unlink(name->c_str());
      name->clear();
    }
  }
}

// Writes every step's temporaries; false with a message, and none left, when one fails.
bool Stage(std::vector<PlannedFile>& steps, std::string& error) {
  for (PlannedFile& step : steps) {
    const struct stat* old = step.old ? &step.old->info : nullptr;
    const mode_t mode = old != nullptr ? (old->st_mode & kPermissionBits) : NewFileMode();
    struct timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
    if (step.saved) times[0] = times[1] = {*step.saved, 0};
    int failure =
        WriteTemporary(step.target, step.bytes, mode, old, times, step.staged, step.staged_fd);
    // The old contents are needed only to put a file back when a later one fails: the last
    // file placed needs none.
    if (failure == 0 && old != nullptr && &step != &steps.back()) {
      const struct timespec old_times[2] = {old->st_atim, old->st_mtim};
      failure = WriteTemporary(step.target, step.old->bytes, mode, old, old_times, step.kept,
                               step.kept_fd);
    }
    if (failure != 0) {
      RemoveTemporaries(steps);
      error = "cannot write " + step.target.string() + ": " + std::strerror(failure);
      return false;
    }
  }
  return true;
}

// Puts the staged files in their places, in order. A rename that fails puts back those
// already placed; false then with a message that says what could not be put back.
bool Place(std::vector<PlannedFile>& steps, const fs::path& folder, PutOutcome& outcome,
           std::string& error) {
  size_t placed = 0;
  for (; placed < steps.size(); ++placed) {
    PlannedFile& step = steps[placed];
    if (::rename(step.staged.c_str(), step.target.c_str()) != 0) break;
    step.staged.clear();
  }
  if (placed == steps.size()) {
    for (PlannedFile& step : steps) outcome.changed.push_back(step.words);
    RemoveTemporaries(steps);
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());
    return true;
  }
  error = "cannot write " + steps[placed].target.string() + ": " + std::strerror(errno);
  std::string still;
  for (size_t k = placed; k-- > 0;) {
    PlannedFile& step = steps[k];
    const bool back = step.old ? ::rename(step.kept.c_str(), step.target.c_str()) == 0
                               : ::unlink(step.target.c_str()) == 0;
    if (back) {
      step.kept.clear();
    } else {
      still += (still.empty() ? "" : "; ") +
               (step.words.empty() ? step.target.filename().string() + ": made" : step.words);
    }
  }
  RemoveTemporaries(steps);
  error += still.empty() ? "; nothing was changed" : "; changed all the same: " + still;
  return false;
}

// Where a step writes `path`: the file at the end of any links; false when it is no file.
bool TargetOf(const fs::path& path, fs::path& target, std::string& error) {
  const SaveTarget found = FindSaveTarget(path);
  if (found.kind == SaveTarget::Kind::kOther) {
    error = "cannot write " + path.string() + ": not a file";
    return false;
  }
  target = found.path;
  return true;
}

// "test.dat.backup-20250501T095812Z" for a file saved at 2025-05-01T09:58:12Z, with a number
// when that name holds something else; `there` when it already holds these bytes.
bool BackupPath(const fs::path& file, std::optional<std::time_t> saved, std::string_view bytes,
                fs::path& path, bool& there, std::string& error) {
  std::string stamp;
  for (const char c : saved ? UtcTimeText(*saved) : std::string("unknown")) {
    if (c != '-' && c != ':') stamp += c;
  }
  for (int n = 1; n <= kBackupNames; ++n) {
    path = file;
    path += std::string(kBackupMark) + stamp + (n > 1 ? "-" + std::to_string(n) : "");
    const RegularFile old = ReadRegularFile(path, bytes.size());
    there = old.result == RegularFile::Result::kRead && old.bytes == bytes;
    if (there || old.result == RegularFile::Result::kMissing) return true;
  }
  error = "no free name for a backup of " + file.string();
  return false;
}

// The steps that bring in the record's progress file.
bool PlanProgress(const fs::path& folder, const CarriedFile& theirs,
                  std::vector<PlannedFile>& steps, std::string& error) {
  const fs::path path = folder / kProgressFile;
  std::optional<LocalFile> ours;
  if (!ReadLocal(path, kLargestCarriedFile, ours, error)) return false;
  const std::optional<std::time_t> theirs_saved = RecordTime(theirs.saved);
  PlannedFile step;
  if (!TargetOf(path, step.target, error)) return false;
  if (!ours) {
    step.bytes = theirs.bytes;
    step.saved = theirs_saved;
    step.words = std::string(kProgressFile) + ": brought in";
    steps.push_back(std::move(step));
    return true;
  }
  if (ours->bytes == theirs.bytes) return true;
  // The one saved last is the child's latest progress; the other is kept, never lost.
  const bool theirs_newer = theirs_saved && *theirs_saved > ours->saved;
  const std::string_view older = theirs_newer ? ours->bytes : theirs.bytes;
  const std::optional<std::time_t> older_saved =
      theirs_newer ? std::optional<std::time_t>(ours->saved) : theirs_saved;
  fs::path backup;
  bool there = false;
  if (!BackupPath(path, older_saved, older, backup, there, error)) return false;
  if (!there) {
    PlannedFile keep;
    if (!TargetOf(backup, keep.target, error)) return false;
    keep.bytes = std::string(older);
    keep.saved = older_saved;
    keep.words = std::string(kProgressFile) + ": kept, saved later; the record's kept as " +
                 backup.filename().string();
    steps.push_back(std::move(keep));
  }
  if (theirs_newer) {
    step.bytes = theirs.bytes;
    step.saved = theirs_saved;
    step.old = std::move(ours);
    step.words = std::string(kProgressFile) + ": the record's, saved later; " +
                 "the one it replaced kept as " + backup.filename().string();
    // The replaced file's backup is said with the replacement, not on its own.
    if (!there) steps.back().words.clear();
    steps.push_back(std::move(step));
  }
  return true;
}

// The step that brings in the record's practice log.
bool PlanLog(const fs::path& folder, const CarriedFile& theirs, std::vector<PlannedFile>& steps,
             std::string& error) {
  const fs::path path = folder / kPracticeLogFile;
  std::optional<LocalFile> ours;
  if (!ReadLocal(path, kLargestCarriedFile, ours, error)) return false;
  PlannedFile step;
  if (!TargetOf(path, step.target, error)) return false;
  if (!ours) {
    step.bytes = theirs.bytes;
    step.saved = RecordTime(theirs.saved);
    step.words = std::string(kPracticeLogFile) + ": brought in";
    steps.push_back(std::move(step));
    return true;
  }
  std::string united = UniteLogs(ours->bytes, theirs.bytes);
  if (united == ours->bytes) return true;
  step.bytes = std::move(united);
  step.old = std::move(ours);
  step.words = std::string(kPracticeLogFile) + ": the lines of both kept";
  steps.push_back(std::move(step));
  return true;
}

// Stages and places the steps; the outcome's lines are those of the steps that say one.
bool Carry(std::vector<PlannedFile>& steps, const fs::path& folder, PutOutcome& outcome,
           std::string& error) {
  if (!Stage(steps, error)) {
    error += "; nothing was changed";
    return false;
  }
  PutOutcome placed;
  if (!Place(steps, folder, placed, error)) return false;
  for (std::string& line : placed.changed) {
    if (!line.empty()) outcome.changed.push_back(std::move(line));
  }
  return true;
}

}  // namespace

// UTC rather than local time, so that times from devices in different zones can be compared.
std::string UtcTimeText(std::time_t at) {
  std::tm parts{};
  gmtime_r(&at, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

bool GatherRecord(const fs::path& folder, const std::string& child, std::time_t now,
                  ChildRecord& record, std::string& error) {
  // Both files as one moment left them: a drill's line or save comes before or after.
  const FileDescriptor lock = LockFolder(folder);
  record = ChildRecord{child, UtcTimeText(now), {}};
  for (const std::string_view name : {kProgressFile, kPracticeLogFile}) {
    std::optional<LocalFile> file;
    if (!ReadLocal(folder / name, kLargestCarriedFile, file, error)) return false;
    if (file) {
      record.files.push_back({std::string(name), std::move(file->bytes), UtcTimeText(file->saved)});
    }
  }
  return true;
}

bool RecordFits(const ChildRecord& record, std::string& why) {
  const CarriedFile* progress = record.Find(kProgressFile);
  if (progress != nullptr && progress->bytes.size() > RecordFile::kLargestFile) {
    why = "its test.dat is longer than kuku reads (" + std::to_string(progress->bytes.size()) +
          " bytes, at most " + std::to_string(RecordFile::kLargestFile) + ")";
    return false;
  }
  return true;
}

bool PutRecord(const fs::path& folder, const ChildRecord& record, PutOutcome& outcome,
               std::string& error) {
  if (!RecordFits(record, error)) {
    outcome.refused = true;
    return false;
  }
  // A drill on this folder adds its lines and saves its sets in turn, before or after.
  const FileDescriptor lock = LockFolder(folder);
  std::vector<PlannedFile> steps;
  const CarriedFile* progress = record.Find(kProgressFile);
  const CarriedFile* log = record.Find(kPracticeLogFile);
  if ((progress != nullptr && !PlanProgress(folder, *progress, steps, error)) ||
      (log != nullptr && !PlanLog(folder, *log, steps, error))) {
    error += "; nothing was changed";
    return false;
  }
  return Carry(steps, folder, outcome, error);
}

bool HoldsClearedProgress(const fs::path& folder) {
  const RegularFile cleared =
      ReadRegularFile(folder / kClearedProgressFile, RecordFile::kLargestFile);
  if (cleared.result != RegularFile::Result::kRead || cleared.bytes.empty()) return false;
  const RegularFile now = ReadRegularFile(folder / kProgressFile, RecordFile::kLargestFile);
  return now.result != RegularFile::Result::kRead || now.bytes != cleared.bytes;
}

bool PutBackClearedProgress(const fs::path& folder, PutOutcome& outcome, std::string& error) {
  const FileDescriptor lock = LockFolder(folder);
  std::optional<LocalFile> cleared;
  const fs::path kept = folder / kClearedProgressFile;
  if (!ReadLocal(kept, RecordFile::kLargestFile, cleared, error)) return false;
  if (!cleared) {
    error = kept.string() + " does not exist: DATA CLEAR was not chosen in this folder";
    return false;
  }
  const fs::path path = folder / kProgressFile;
  std::optional<LocalFile> ours;
  if (!ReadLocal(path, kLargestCarriedFile, ours, error)) return false;
  if (ours && ours->bytes == cleared->bytes) return true;
  std::vector<PlannedFile> steps;
  std::string replaced;
  if (ours) {
    fs::path backup;
    bool there = false;
    if (!BackupPath(path, ours->saved, ours->bytes, backup, there, error)) return false;
    if (!there) {
      PlannedFile keep;
      if (!TargetOf(backup, keep.target, error)) return false;
      keep.bytes = ours->bytes;
      keep.saved = ours->saved;
      steps.push_back(std::move(keep));
    }
    replaced = "; the one it replaced kept as " + backup.filename().string();
  }
  PlannedFile step;
  if (!TargetOf(path, step.target, error)) return false;
  step.bytes = cleared->bytes;
  step.saved = cleared->saved;
  step.old = std::move(ours);
  step.words = std::string(kProgressFile) + ": as it was before DATA CLEAR" + replaced;
  steps.push_back(std::move(step));
  return Carry(steps, folder, outcome, error);
}

}  // namespace kuku
