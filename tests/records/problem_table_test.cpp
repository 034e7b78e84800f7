// The 72 problems in record order and the progress file's bytes.
#include "records/problem_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/runtime_error.h"
#include "records/progress_file.h"
#include "support/test_support.h"

namespace kuku {
namespace {

using testing::ScratchFolder;

// Nine records go to each table, so a record's table is found by (record - 1) / 9 and its
// multiplier by the remainder plus 1. Record 28 gives 27 / 9 = 3, the fourth table in the order 2,
// 5, 3, 4, with remainder 0: 4x1. The cases take the first record of each of the eight tables and
// a few last ones.
TEST(BuiltInProblem, RecordOrderIsTables2534Then6789) {
  struct Case {
    int record;
    int16_t multiplicand, multiplier;
  };
  for (const Case& c : {Case{1, 2, 1}, Case{9, 2, 9}, Case{10, 5, 1}, Case{18, 5, 9},
                        Case{19, 3, 1}, Case{28, 4, 1}, Case{36, 4, 9}, Case{37, 6, 1},
                        Case{46, 7, 1}, Case{55, 8, 1}, Case{64, 9, 1}, Case{72, 9, 9}}) {
    EXPECT_EQ(BuiltInProblem(c.record), (ProblemRecord{c.multiplicand, c.multiplier, 0, 0}))
        << c.record;
  }
  // Eight tables of nine multipliers allow 72 valid pairs, so 72 valid records that are all
  // different cover each fact exactly once.
  std::set<std::pair<int, int>> all;
  for (int r = 1; r <= 72; ++r) {
    const ProblemRecord p = BuiltInProblem(r);
    EXPECT_TRUE(IsValidProblem(p)) << r;
    all.insert({p.multiplicand, p.multiplier});
  }
  EXPECT_EQ(all.size(), 72u);
}

TEST(IsValidProblem, TablesOf2To9WithMultipliers1To9) {
  // Only the first two words decide: whatever stands in the last two, here even -4 and 32767,
  // leaves the record valid.
  for (const ProblemRecord& p :
       {ProblemRecord{2, 1, 0, 0}, ProblemRecord{9, 9, 1, -4}, ProblemRecord{5, 5, 7, 32767}}) {
    EXPECT_TRUE(IsValidProblem(p));
  }
  // After the all-zero record, each of these breaks one bound alone: the table just below 2, just
  // above 9, the multiplier just below 1, just above 9, and a negative table.
  for (const ProblemRecord& p :
       {ProblemRecord{0, 0, 0, 0}, ProblemRecord{1, 5, 0, 0}, ProblemRecord{10, 5, 0, 0},
        ProblemRecord{5, 0, 0, 0}, ProblemRecord{5, 10, 0, 0}, ProblemRecord{-2, 3, 0, 0}}) {
    EXPECT_FALSE(IsValidProblem(p));
  }
}

TEST(EncodeProblem, FourLittleEndianSignedWords) {
  // The negative last word shows the sign handling: -2 is 0xFFFE in 16 bits, written low byte
  // first as FE FF.
  const ProblemRecord record{9, 7, 1, -2};
  const RecordFile::Record bytes = EncodeProblem(record);
  EXPECT_EQ(bytes, (RecordFile::Record{9, 0, 7, 0, 1, 0, 0xFE, 0xFF}));
  EXPECT_EQ(DecodeProblem(bytes), record);
  // Both bytes of each word matter here: 34 12 reads as 0x1234, FF 7F as 32767, 00 80 as -32768
  // and 00 01 as 256. Decoding does not check validity, since 0x1234 is no table yet comes back
  // unchanged.
  const RecordFile::Record large{0x34, 0x12, 0xFF, 0x7F, 0x00, 0x80, 0x00, 0x01};
  EXPECT_EQ(DecodeProblem(large), (ProblemRecord{0x1234, 32767, -32768, 256}));
}

// The built-in table's bytes, written out by hand: tables 2, 5, 3, 4, 6, 7, 8, 9.
std::vector<uint8_t> BuiltInBytes() {
  std::vector<uint8_t> bytes;
  for (const uint8_t table : {2, 5, 3, 4, 6, 7, 8, 9}) {
    for (uint8_t multiplier = 1; multiplier <= 9; ++multiplier) {
      // Eight bytes a record: the table and the multiplier as low bytes with a zero high byte,
      // then two zero words. The whole comes to 8 x 9 x 8 = 576 bytes, built without EncodeProblem
      // so that a mistake there cannot hide in the expected bytes.
      bytes.insert(bytes.end(), {table, 0, multiplier, 0, 0, 0, 0, 0});
    }
  }
  return bytes;
}

TEST(ClearProgress, WritesTheBuiltInTable) {
  ScratchFolder folder;
  const Files files(folder.path());
  ClearProgress(files);
  EXPECT_EQ(folder.Read("test.dat"), BuiltInBytes());
  // The second call finds a file already there and must overwrite it in place, not add to it.
  ClearProgress(files);
  EXPECT_EQ(folder.Read("test.dat"), BuiltInBytes());
}

TEST(ClearProgress, KeepsWhatLiesBeyondTheRecords) {
  ScratchFolder folder;
  // 583 is the 576 bytes of the records plus 7 more, a tail shorter than one record.
  std::vector<uint8_t> old(583);
  // Neighbouring bytes differ in this pattern, so a tail that moved by a few bytes would not
  // match.
  for (size_t i = 0; i < old.size(); ++i) old[i] = static_cast<uint8_t>(i * 7 + 1);
  folder.Write("test.dat", old);
  ClearProgress(Files(folder.path()));
  std::vector<uint8_t> expected = BuiltInBytes();
  expected.insert(expected.end(), old.begin() + 576, old.end());
  EXPECT_EQ(folder.Read("test.dat"), expected);
}

TEST(ClearProgress, AFolderNamedLikeTheFileIsARunTimeError) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.path() / "test.dat");
  try {
    ClearProgress(Files(folder.path()));
    // Reached only when nothing was thrown; without it a silent success would pass the test.
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), 54);
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "test.dat"));
  // The folder must still be the sole entry, so the failed attempt may leave no other file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1);
}

// A file far too long to be progress (damaged) cannot be read, but clearing still repairs it:
// a fresh file takes its place, with its permission bits, and the damaged one is kept beside it
// under a name that replaces nothing; through a link, both lie where the link leads.
TEST(ClearProgress, RepairsAFileTooLongToBeProgressAndKeepsItBeside) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    bool through_link;
    bool earlier_damaged;  // a file of that name is there already
  };
  for (const Case& c : {Case{"plain", false, false}, Case{"through a link", true, false},
                        Case{"beside an earlier one", false, true}}) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    fs::path file = folder.path() / "test.dat";
    if (c.through_link) {
      fs::create_directory(folder.path() / "synced");
      file = folder.path() / "synced" / "progress.dat";
      fs::create_symlink(file, folder.path() / "test.dat");
    }
    // A recognisable start, looked for later in the file that was kept.
    std::vector<uint8_t> start(600, 0x5A);
    {
      // The stream is a temporary, closed at the end of this statement, so the bytes are in the
      // file before it is resized.
      std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(start.data()), 600);
    }
    // One byte over the limit, the shortest length that counts as too long.
    const uintmax_t length = RecordFile::kLargestFile + 1;
    fs::resize_file(file, length);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    fs::path kept = file;
    // += appends to the name itself, where / would begin a new path component: test.dat becomes
    // test.dat.damaged, and with that name taken, test.dat.damaged-2.
    kept += ".damaged";
    if (c.earlier_damaged) {
      std::ofstream(kept) << "earlier";
      kept += "-2";
    }

    ClearProgress(Files(folder.path()));

    // Read by the real path, not through the link, so the fresh file must lie where the link
    // leads.
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), BuiltInBytes());
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The link has to stay a link; a plain file put in its place would fail here.
    EXPECT_EQ(fs::is_symlink(folder.path() / "test.dat"), c.through_link);
    // Stops the test at once, because file_size throws when the file is missing.
    ASSERT_TRUE(fs::is_regular_file(kept));
    EXPECT_EQ(fs::file_size(kept), length);
    std::vector<char> head(600);
    std::ifstream(kept, std::ios::binary).read(head.data(), 600);
    EXPECT_EQ(std::vector<uint8_t>(head.begin(), head.end()), start);
    if (c.earlier_damaged) {
      std::ifstream earlier(folder.path() / "test.dat.damaged");
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(earlier), {}), "earlier");
    }
  }
}

}  // namespace
}  // namespace kuku
