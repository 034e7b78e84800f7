#include "app/problem_table.h"

#include <array>

namespace kuku {

namespace {

// The tables in record order: each group the menu offers is a run of whole blocks.
constexpr std::array<int16_t, 8> kTableOrder = {2, 5, 3, 4, 6, 7, 8, 9};
constexpr int kMultipliers = 9;

void PutWord(RecordFile::Record& bytes, int offset, int16_t value) {
  const auto bits = static_cast<uint16_t>(value);
  bytes[static_cast<size_t>(offset)] = static_cast<uint8_t>(bits & 0xFF);
  bytes[static_cast<size_t>(offset) + 1] = static_cast<uint8_t>(bits >> 8);
}

int16_t GetWord(const RecordFile::Record& bytes, int offset) {
  const auto bits = static_cast<uint16_t>(bytes[static_cast<size_t>(offset)] |
                                          (bytes[static_cast<size_t>(offset) + 1] << 8));
  return static_cast<int16_t>(bits);
}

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

RecordFile::Record EncodeProblem(const ProblemRecord& record) {
  RecordFile::Record bytes{};
  PutWord(bytes, 0, record.multiplicand);
  PutWord(bytes, 2, record.multiplier);
  PutWord(bytes, 4, record.asked);
  PutWord(bytes, 6, record.mistakes);
  return bytes;
}

ProblemRecord DecodeProblem(const RecordFile::Record& bytes) {
  return ProblemRecord{GetWord(bytes, 0), GetWord(bytes, 2), GetWord(bytes, 4), GetWord(bytes, 6)};
}

void ClearProgress(const Files& files) {
  // A table of its own, so the records of a set in play are not touched.
  ProblemTable fresh;
  for (int i = 1; i <= kProblemCount; ++i) fresh[i] = BuiltInProblem(i);

  // The file keeps whatever it holds beyond the 72 records; it reaches the disk as a whole
  // on Close, so it is never left half written. A file too long to be progress is kept
  // beside the fresh one, so that clearing always repairs and never destroys.
  RecordFile file = files.OpenRecords(kProgressFile, RecordFile::Oversize::kSetAside);
  for (int i = 1; i <= kProblemCount; ++i) file.Write(i, EncodeProblem(fresh[i]));
  file.Close();
}

}  // namespace kuku
