/*
 * Moves problem records between the in-memory table and an eight-byte-per-record file, and settles
 * what a practice set may start from and save. Drill reads and writes go through a RecordFile by
 * record number; the read-only path takes plain bytes instead and decodes them itself. Both share
 * one decoder, so they agree on the layout. A finished set is saved by comparing the file with the
 * table first loaded, which must therefore be kept unaltered during play.
 */
#include "records/progress_file.h"

#include <algorithm>
#include <limits>

#include "platform/little_endian.h"
#include "platform/runtime_error.h"

namespace kuku {

namespace {

constexpr size_t kProgressBytes = size_t{kProblemCount} * RecordFile::kRecordLength;

}  // namespace

RecordFile::Record EncodeProblem(const ProblemRecord& record) {
  RecordFile::Record bytes{};
  WriteWord(&bytes[0], static_cast<uint16_t>(record.multiplicand));
  WriteWord(&bytes[2], static_cast<uint16_t>(record.multiplier));
  WriteWord(&bytes[4], static_cast<uint16_t>(record.asked));
  WriteWord(&bytes[6], static_cast<uint16_t>(record.mistakes));
  return bytes;
}

ProblemRecord DecodeProblem(const RecordFile::Record& bytes) {
  return ProblemRecord{ReadSignedWord(&bytes[0]), ReadSignedWord(&bytes[2]),
                       ReadSignedWord(&bytes[4]), ReadSignedWord(&bytes[6])};
}

void ReadProgress(const Files& files, int first, int last, ProblemTable& table) {
  RecordFile file = files.OpenRecords(kProgressFile);
  for (int i = first; i <= last; ++i) table[i] = DecodeProblem(file.Read(i));
  file.Close();
}

void WriteProgress(const Files& files, const ProblemTable& table, int first, int last) {
  RecordFile file = files.OpenRecords(kProgressFile);
  for (int i = first; i <= last; ++i) file.Write(i, EncodeProblem(table[i]));
  file.Close();
}

ProblemRecord PracticeStart(const ProblemRecord& read, int record_number) {
  // A record replaced by the built-in one also loses its mistakes count, which starts again at 0.
  ProblemRecord record = IsValidProblem(read) ? read : BuiltInProblem(record_number);
  record.asked = 0;
  return record;
}

void SaveSetProgress(const Files& files, const ProblemTable& loaded, const ProblemTable& played,
                     int first, int last) {
  RecordFile file = files.OpenRecords(kProgressFile);
  for (int i = first; i <= last; ++i) {
    const ProblemRecord stored = DecodeProblem(file.Read(i));
    ProblemRecord saved = played[i];
    // The comparison is with the record as read, before PracticeStart, so a damaged record nobody
    // else touched still counts as unchanged and the played one replaces it.
    if (stored != loaded[i]) {
      // Counted from the value the set started with, not the raw one. Loaded 3, played 5 and
      // stored 4 give 2 added and 6 saved.
      const int added = played[i].mistakes - PracticeStart(loaded[i], i).mistakes;
      saved = PracticeStart(stored, i);
      // The sum is made in int and clamped before narrowing: 32766 plus 2 stays at 32767 instead
      // of turning negative.
      saved.mistakes = static_cast<int16_t>(std::clamp(saved.mistakes + added,
                                                       int{std::numeric_limits<int16_t>::min()},
                                                       int{std::numeric_limits<int16_t>::max()}));
    }
    file.Write(i, EncodeProblem(saved));
  }
  file.Close();
}

void ClearProgress(const Files& files) {
  // A table of its own, so the records of a set in play are not touched.
  ProblemTable fresh;
  for (int i = 1; i <= kProblemCount; ++i) fresh[i] = BuiltInProblem(i);

  // The file keeps whatever it holds beyond the 72 records; it reaches the disk as a whole
  // on Close, so it is never left half written. A file too long to be progress is kept
  // beside the fresh one, so that clearing always repairs and never destroys.
  RecordFile file = files.OpenRecords(kProgressFile, RecordFile::Oversize::kSetAside);
  file.KeepReplacedAs(kClearedProgressFile);
  for (int i = 1; i <= kProblemCount; ++i) file.Write(i, EncodeProblem(fresh[i]));
  file.Close();
}

std::optional<ProblemTable> ReadProgressIfAny(const Files& files) {
  std::vector<uint8_t> bytes;
  try {
    bytes = files.ReadPrefix(kProgressFile, kProgressBytes);
  } catch (const RuntimeError& error) {
    // Only absence means no progress; other errors reach the caller, so an unreadable file is not
    // taken for a new child's.
    if (error.code() == kFileNotFound) return std::nullopt;
    throw;
  }
  return ProgressFromBytes(bytes);
}

ProblemTable ProgressFromBytes(std::span<const uint8_t> bytes) {
  ProblemTable table;
  for (int n = 1; n <= kProblemCount; ++n) {
    RecordFile::Record record{};
    const size_t at = static_cast<size_t>(n - 1) * RecordFile::kRecordLength;
    // The bound is checked per byte, so a file may end inside a record: 12 bytes give record 1
    // whole and record 2 its first two fields, the rest 0.
    for (size_t k = 0; k < record.size() && at + k < bytes.size(); ++k) record[k] = bytes[at + k];
    table[n] = DecodeProblem(record);
  }
  return table;
}

}  // namespace kuku
