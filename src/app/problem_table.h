// The 72 problems of the drill and the progress file "test.dat" that keeps the child's
// progress on them: 72 records of 8 bytes, four little-endian signed 16-bit fields each.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/files.h"

namespace kuku {

inline constexpr int kProblemCount = 72;
inline constexpr std::string_view kProgressFile = "test.dat";

struct ProblemRecord {
  int16_t multiplicand = 0;  // 2..9
  int16_t multiplier = 0;    // 1..9
  int16_t asked = 0;         // 1: drawn in this pass and not answered wrongly since
  int16_t mistakes = 0;      // wrong answers in finished practice sets

  friend bool operator==(const ProblemRecord&, const ProblemRecord&) = default;
};

// Records numbered 1..72 (index 0 is unused).
struct ProblemTable {
  std::array<ProblemRecord, kProblemCount + 1> records{};
  ProblemRecord& operator[](int n) { return records.at(static_cast<size_t>(n)); }
  const ProblemRecord& operator[](int n) const { return records.at(static_cast<size_t>(n)); }
};

// Record r of the built-in table: tables in the order 2, 5, 3, 4, 6, 7, 8, 9, nine
// multipliers each; asked and mistakes 0.
ProblemRecord BuiltInProblem(int record_number);

// A record the drill can ask: multiplicand 2..9 and multiplier 1..9.
bool IsValidProblem(const ProblemRecord& record);

RecordFile::Record EncodeProblem(const ProblemRecord& record);
ProblemRecord DecodeProblem(const RecordFile::Record& bytes);

// Rebuilds the first 576 bytes of the progress file from the built-in table; anything the
// file holds beyond them stays. A file too long to be progress is kept as "test.dat.damaged"
// and a fresh one takes its place.
void ClearProgress(const Files& files);

}  // namespace kuku
