// The 72 problems of the drill, in their record order, with the child's progress on each.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kuku {

inline constexpr int kProblemCount = 72;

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

}  // namespace kuku
