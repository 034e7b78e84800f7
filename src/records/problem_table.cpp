#include "records/problem_table.h"

#include <array>

namespace kuku {

namespace {

// The tables in record order: each group the menu offers is a run of whole blocks.
constexpr std::array<int16_t, 8> kTableOrder = {2, 5, 3, 4, 6, 7, 8, 9};
constexpr int kMultipliers = 9;

}  // namespace

ProblemRecord BuiltInProblem(int record_number) {
  const int index = record_number - 1;
  ProblemRecord record;
  record.multiplicand = kTableOrder.at(static_cast<size_t>(index / kMultipliers));
  record.multiplier = static_cast<int16_t>(index % kMultipliers + 1);
  return record;
}

bool IsValidProblem(const ProblemRecord& record) {
  return record.multiplicand >= 2 && record.multiplicand <= 9 && record.multiplier >= 1 &&
         record.multiplier <= 9;
}

}  // namespace kuku
