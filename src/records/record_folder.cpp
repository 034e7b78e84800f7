/*
 * Collects the progress file and the practice log of a folder into a record, and merges such a
 * record into a folder. Both ways read local files through one function that tells a missing file
 * from an unreadable one by whether `error` was set. Merging takes the log first and then the
 * progress: logs are united, while of two different progress files the later stays in place and
 * the earlier goes to a backup name. `error` must be empty on entry, since it is only ever set
 * here, and a message left in it would count as a failure.
 */
#include "records/record_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/files.h"
#include "platform/whole_file.h"
#include "records/log_union.h"
#include "records/practice_log_lines.h"
#include "records/progress_file.h"

namespace kuku {

namespace {

constexpr std::string_view kBackupMark = ".backup-";

struct LocalFile {
  std::string bytes;
  // In the form of UtcTimeText, whose fixed width makes comparing the text the same as comparing
  // the times.
  std::string saved;
};

// The file whole, with when it was saved; nothing when there is none.
std::optional<LocalFile> ReadLocal(const std::filesystem::path& path, std::string& error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    // Nothing with `error` still empty means there is no such file; every other way to return
    // nothing sets `error`, so callers must look at it before they take the file as missing.
    if (errno == ENOENT) return std::nullopt;
    error = "cannot read " + path.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    error = path.string() + " is not a file";
    return std::nullopt;
  }
  // Checked before the read, so that a huge file is refused without being loaded.
  if (static_cast<uintmax_t>(info.st_size) > kLargestCarriedFile) {
    error =
        path.string() + " is too long to be kuku's (" + std::to_string(info.st_size) + " bytes)";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file passes: copying no characters sets the fail bit of `text`, not that of `in`, and
  // the result is an empty string.
  if (!in && !in.eof()) {
    error = "cannot read " + path.string();
    return std::nullopt;
  }
  return LocalFile{text.str(), UtcTimeText(info.st_mtime)};
}

bool Save(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  const SaveTarget target = FindSaveTarget(path);
  if (target.kind == SaveTarget::Kind::kOther) {
    error = "cannot write " + path.string() + ": not a file";
    return false;
  }
  const int failure =
      SaveWhole(target, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  if (failure != 0) {
    error = "cannot write " + path.string() + ": " + std::strerror(failure);
    return false;
  }
  return true;
}

// "test.dat.backup-20250501T095812Z" for a file saved at 2025-05-01T09:58:12Z, with a number
// when that name holds something else.
std::filesystem::path BackupPath(const std::filesystem::path& file, const std::string& saved,
                                 std::string_view bytes, bool& there) {
  std::string stamp;
  // A file without a saved time gets the stamp "unknown"; otherwise the dashes and colons go, so
  // 2025-05-01T09:58:12Z becomes 20250501T095812Z.
  for (const char c : saved.empty() ? std::string("unknown") : saved) {
    if (c != '-' && c != ':') stamp += c;
  }
  // Tries the plain name, then "-2", "-3" and so on. It stops at a free name, or at a file with
  // these same bytes, where `there` tells the caller that nothing needs writing; that keeps a
  // repeated import from piling up copies.
  for (int n = 1;; ++n) {
    std::filesystem::path path = file;
    path += std::string(kBackupMark) + stamp + (n > 1 ? "-" + std::to_string(n) : "");
    std::string error;
    const std::optional<LocalFile> old = ReadLocal(path, error);
    if (!old && error.empty()) {
      there = false;
      return path;
    }
    if (old && old->bytes == bytes) {
      there = true;
      return path;
    }
  }
}

bool PutProgress(const std::filesystem::path& folder, const CarriedFile& theirs,
                 PutOutcome& outcome, std::string& error) {
  const std::filesystem::path path = folder / kProgressFile;
  const std::optional<LocalFile> ours = ReadLocal(path, error);
  if (!error.empty()) return false;
  if (!ours) {
    if (!Save(path, theirs.bytes, error)) return false;
    outcome.changed.push_back(std::string(kProgressFile) + ": brought in");
    return true;
  }
  // Equal bytes need no backup, whatever the two saved times say.
  if (ours->bytes == theirs.bytes) return true;
  // The one saved last is the child's latest progress; the other is kept, never lost.
  const bool theirs_newer = theirs.saved > ours->saved;
  // With equal times `theirs_newer` is false, so the folder's own file stays in place and the
  // record's counts as the older.
  const LocalFile& older = theirs_newer ? *ours : LocalFile{theirs.bytes, theirs.saved};
  bool there = false;
  const std::filesystem::path backup = BackupPath(path, older.saved, older.bytes, there);
  if (!there) {
    // The backup is written before test.dat is replaced; if it fails, the function stops with the
    // folder's progress as it was.
    if (!Save(backup, older.bytes, error)) return false;
  }
  if (theirs_newer) {
    if (!Save(path, theirs.bytes, error)) return false;
    outcome.changed.push_back(std::string(kProgressFile) + ": the record's, saved later; " +
                              "the one it replaced kept as " + backup.filename().string());
  } else if (!there) {
    // Reported only when the backup is new, so bringing in the same older record again counts as
    // no change.
    outcome.changed.push_back(std::string(kProgressFile) + ": kept, saved later; the record's " +
                              "kept as " + backup.filename().string());
  }
  return true;
}

bool PutLog(const std::filesystem::path& folder, const CarriedFile& theirs, PutOutcome& outcome,
            std::string& error) {
  const std::filesystem::path path = folder / kPracticeLogFile;
  const std::optional<LocalFile> ours = ReadLocal(path, error);
  if (!error.empty()) return false;
  if (!ours) {
    if (!Save(path, theirs.bytes, error)) return false;
    outcome.changed.push_back(std::string(kPracticeLogFile) + ": brought in");
    return true;
  }
  const std::string united = UniteLogs(ours->bytes, theirs.bytes);
  // The log is neither written nor reported when the record adds no line. No backup is needed
  // otherwise, as the union holds the lines of both.
  if (united == ours->bytes) return true;
  if (!Save(path, united, error)) return false;
  outcome.changed.push_back(std::string(kPracticeLogFile) + ": the lines of both kept");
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

bool GatherRecord(const std::filesystem::path& folder, const std::string& child, std::time_t now,
                  ChildRecord& record, std::string& error) {
  record = ChildRecord{child, UtcTimeText(now), {}};
  for (const std::string_view name : {kProgressFile, kPracticeLogFile}) {
    std::optional<LocalFile> file = ReadLocal(folder / name, error);
    if (!error.empty()) return false;
    // A missing file is not an error: the record just goes without it, and may carry no files at
    // all.
    if (file) record.files.push_back({std::string(name), std::move(file->bytes), file->saved});
  }
  return true;
}

bool PutRecord(const std::filesystem::path& folder, const ChildRecord& record, PutOutcome& outcome,
               std::string& error) {
  // A drill on this folder saves its progress in turn, before or after.
  const FileDescriptor lock = LockFolder(folder);
  // A log that cannot be merged ends the import before the progress is touched. If the progress
  // fails afterwards, the merged log stays and `outcome` still lists it.
  if (const CarriedFile* log = record.Find(kPracticeLogFile)) {
    if (!PutLog(folder, *log, outcome, error)) return false;
  }
  if (const CarriedFile* progress = record.Find(kProgressFile)) {
    if (!PutProgress(folder, *progress, outcome, error)) return false;
  }
  return true;
}

}  // namespace kuku
