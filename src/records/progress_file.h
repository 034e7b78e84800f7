// The progress file "test.dat" that keeps the child's progress between runs: 72 records of
// 8 bytes, the problem table's records in their order, four little-endian signed 16-bit
// fields each. The one place that reads, writes and clears it, for the drill and the report.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/files.h"
#include "records/problem_table.h"

namespace kuku {

inline constexpr std::string_view kProgressFile = "test.dat";
// The progress file DATA CLEAR replaced, kept beside it (the latest only).
inline constexpr std::string_view kClearedProgressFile = "test.dat.before-clear";

RecordFile::Record EncodeProblem(const ProblemRecord& record);
ProblemRecord DecodeProblem(const RecordFile::Record& bytes);

// Records first..last as the file holds them, into the same-numbered entries of `table`; the
// bytes of a record missing from the file read as 0. A missing file is created empty.
void ReadProgress(const Files& files, int first, int last, ProblemTable& table);
// Entries first..last of `table` as records first..last; the file reaches the disk whole.
void WriteProgress(const Files& files, const ProblemTable& table, int first, int last);
// The record as a practice set starts it from the one read: a record the drill cannot ask
// (missing from the file, damaged) is the built-in one, and every problem is unsolved.
ProblemRecord PracticeStart(const ProblemRecord& read, int record_number);
// Saves a finished practice set's records first..last of `played`. Where the file still
// holds what `loaded` held when the set read it, the set's record is written as it stands;
// where another program saved it meanwhile (a second window, an import), the mistakes the
// set added are added to what the file holds now, so that neither program's are lost.
void SaveSetProgress(const Files& files, const ProblemTable& loaded, const ProblemTable& played,
                     int first, int last);
// Rebuilds the first 576 bytes of the progress file from the built-in table; anything the
// file holds beyond them stays. The file it replaces is kept as kClearedProgressFile, over
// the one an earlier clear kept, unless clearing changes nothing (a second clear). A file too long
// to be progress is kept as "test.dat.damaged" and a fresh one takes its place.
void ClearProgress(const Files& files);

// All 72 records, for a reader that must change nothing: nothing when there is no progress
// file; the errors of Files::ReadPrefix for one that cannot be read.
std::optional<ProblemTable> ReadProgressIfAny(const Files& files);

// All 72 records from a progress file's bytes: the bytes of a record the file is too short
// for read as 0, and anything beyond the records is not looked at.
ProblemTable ProgressFromBytes(std::span<const uint8_t> bytes);

}  // namespace kuku
