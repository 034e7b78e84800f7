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
  std::vector<std::string> changed;  // "history.csv: 120 lines added", ...
  bool Changed() const { return !changed.empty(); }
};

// Puts a record's files into `folder`. A file the folder lacks comes in byte for byte; the
// practice log becomes the union of both logs; of two different progress files the one saved
// last is kept as test.dat and the other beside it as "test.dat.backup-TIME", TIME being when
// it was saved. Bringing in the same record again changes nothing. Every file is saved whole.
// False with a message when a file could not be read or written; the files written before
// it stay as they are, each whole.
bool PutRecord(const std::filesystem::path& folder, const ChildRecord& record, PutOutcome& outcome,
               std::string& error);

}  // namespace kuku
