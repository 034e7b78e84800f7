// A child's record taken from a run folder, and put into one: the export and the import of
// the desktop and of the page alike.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "records/child_record.h"

namespace kuku {

// 2025-05-01T10:00:00Z
std::string UtcTimeText(std::time_t at);

// The files of the practice in `folder` (those it has), byte for byte, with the child's name
// and the time of export. False with a message when a file cannot be read or is far too long
// to be the program's.
bool GatherRecord(const std::filesystem::path& folder, const std::string& child, std::time_t now,
                  ChildRecord& record, std::string& error);

// What putting a record in place did, file by file, for the message.
struct PutOutcome {
  std::vector<std::string> changed;  // "history.csv: the lines of both kept", ...
  bool refused = false;              // the record's files are not the program's: nothing done
  bool Changed() const { return !changed.empty(); }
};

// Whether the drill could use the record's files: false with the reason when one is longer
// than the drill reads (a test.dat over RecordFile::kLargestFile).
bool RecordFits(const ChildRecord& record, std::string& why);

// Puts a record's files into `folder`, in the folder's turn (LockFolder), so that a drill
// there adds its lines and saves its sets before or after, never in between. A file the folder
// lacks comes in byte for byte; the practice log becomes the union of both logs; of two
// different progress files the one saved last (by the record's save time, which the file
// brought in is given) is kept as test.dat and the other beside it as
// "test.dat.backup-TIME", TIME being when it was saved. Bringing in the same record again
// changes nothing. Every new file is written to a temporary first; only when all are written
// do they take their places, and a failure then puts back those already placed. False with a
// message when a file could not be read or written (the folder is then as it was, or the
// message says what changed), or, with `outcome.refused`, when the record does not fit.
bool PutRecord(const std::filesystem::path& folder, const ChildRecord& record, PutOutcome& outcome,
               std::string& error);

// The progress file "test.dat.before-clear" that DATA CLEAR kept, back as test.dat: the one
// it replaces is kept beside it as "test.dat.backup-TIME", as an import keeps it. False with
// a message when there is none, or a file could not be read or written.
bool PutBackClearedProgress(const std::filesystem::path& folder, PutOutcome& outcome,
                            std::string& error);

// Whether the folder keeps progress DATA CLEAR replaced that test.dat does not hold now, and
// so could be brought back.
bool HoldsClearedProgress(const std::filesystem::path& folder);

}  // namespace kuku
