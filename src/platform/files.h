// Files in the folder the program runs in: record files read and written by record number,
// and plain reads of small files.
#pragma once

#include <sys/stat.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_descriptor.h"
#include "platform/file_turns.h"
#include "platform/whole_file.h"

namespace kuku {

// A file opened for access by record number with records of 8 bytes. The whole file is held
// in memory while it is open; writes reach the disk only when it is closed, and then as a
// whole (SaveWhole). A crash or a full disk at any moment leaves either the old file or the
// new one. A link is followed to the regular file it leads to, which is where the records are
// read and saved; the link stays.
//
// Several programs may use one folder (two windows of one child, an import beside a drill):
// each step on its files takes the folder's turn, so that no step drops what another wrote
// while it was reading. A RecordFile holds the turn from its opening to its closing, a line
// added holds it for its write, an import for the whole of its reading and writing.
// Waits for the other programs' steps on this folder to end, and holds them off until the
// descriptor is dropped; each step is a moment with nothing to wait for in between. A file
// system without locks leaves every save whole, only not taken in turn. One program must not
// take the turn twice at once: the second waits for ever.
FileDescriptor LockFolder(const std::filesystem::path& folder);

class RecordFile {
 public:
  static constexpr int kRecordLength = 8;
  using Record = std::array<uint8_t, kRecordLength>;

  // Far more than any record file of the program; a longer one is damaged, and holding it
  // in memory and rewriting it whole could exhaust the machine.
  static constexpr size_t kLargestFile = size_t{16} << 20;

  // What to do with a file longer than kLargestFile.
  enum class Oversize {
    kRefuse,    // error 54
    kSetAside,  // read as empty; Close keeps the old file as "NAME.damaged" beside it
  };

  // A file that does not exist is created empty (in a folder that cannot be written to, it
  // reads as empty). Errors: 76 when the folder does not exist, 54 when the name is not a
  // readable regular file or a link to one, or is longer than kLargestFile. With `turns`,
  // the file is opened in this program's turn, which lasts until Close or the object goes.
  RecordFile(const std::filesystem::path& folder, std::string_view name,
             Oversize oversize = Oversize::kRefuse, FileTurns* turns = nullptr);
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  // Closing is explicit; a file dropped without Close (an error on the way) is left as it was.
  ~RecordFile();

  // Record n (n >= 1): bytes beyond the end of the file read as 0.
  Record Read(int n) const;
  // Writes record n; a shorter file grows (with zero bytes up to it).
  void Write(int n, const Record& record);
  // When Close writes other contents than the file held when this was called, the file it
  // replaces is kept first under `name` in the folder (replacing what that held).
  void KeepReplacedAs(std::string_view name);
  // Writes the changed contents, if any, and lets other programs have the file. Error 61
  // when the disk is full; no temporary file is left behind after a failure.
  void Close();

  // For the tests.
  size_t Size() const { return bytes_.size(); }

 private:
  void SetAside() const;

  FileTurn turn_;  // first made, last gone: the whole of the step is in it
  std::filesystem::path folder_;
  SaveTarget target_;
  FileDescriptor lock_;  // the folder, locked until Close or the object goes
  std::vector<uint8_t> bytes_;
  bool changed_ = false;
  bool open_ = true;
  bool set_aside_ = false;
  std::string keep_name_;  // KeepReplacedAs
  std::vector<uint8_t> kept_;
};

class Files {
 public:
  // With `turns`, each record file's use and each line added is a step in this program's
  // turn (FileTurns).
  explicit Files(std::filesystem::path folder, FileTurns* turns = nullptr)
      : folder_(std::move(folder)), turns_(turns) {}

  const std::filesystem::path& Folder() const { return folder_; }

  RecordFile OpenRecords(std::string_view name,
                         RecordFile::Oversize oversize = RecordFile::Oversize::kRefuse) const {
    return RecordFile(folder_, name, oversize, turns_);
  }

  // The first `limit` bytes of a file (all of it when shorter). Error 53 when it does not
  // exist, 76 when the folder does not, 54 when it cannot be read.
  std::vector<uint8_t> ReadPrefix(std::string_view name, size_t limit) const;
  // The last `limit` bytes of a file (all of it when shorter), with the same errors. Only a
  // regular file, or a link to one, is read; nothing else can make either read wait.
  std::vector<uint8_t> ReadSuffix(std::string_view name, size_t limit) const;

  // Appends `line` and a new line to a text file in a single write, in the folder's turn
  // (LockFolder), so that writers never mix their lines and a program rewriting the file
  // whole loses none. A new file gets `header` as its first line; a last line cut short (a
  // crash, a full disk) is ended first, so this one starts on a line of its own. Nothing is
  // written when `name` is the file `apart_from` of the folder under another name (a link),
  // so that a text never goes into a file of records. Raises nothing: false, with the reason
  // in `error`, when the line was not written whole.
  bool AppendLine(std::string_view name, std::string_view header, std::string_view line,
                  std::string& error, std::string_view apart_from = {}) const;

 private:
  // A regular file of the folder opened for reading, or the run-time error of ReadPrefix.
  FileDescriptor OpenToRead(std::string_view name, struct stat& info) const;

  std::filesystem::path folder_;
  FileTurns* turns_;
};

}  // namespace kuku
