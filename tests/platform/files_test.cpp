#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/runtime_error.h"
#include "support/test_support.h"

namespace kuku {
namespace {

using Record = RecordFile::Record;
using testing::ErrorOf;
using testing::FolderNames;

// Bytes 0, 1, 2, ... (mod 251, so that no two neighbouring records look alike).
std::vector<uint8_t> Pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i % 251);
  return bytes;
}

Record RecordAt(const std::vector<uint8_t>& bytes, size_t offset) {
  Record record{};
  for (size_t i = 0; i < record.size() && offset + i < bytes.size(); ++i) {
    record[i] = bytes[offset + i];
  }
  return record;
}

class RecordFileTest : public ::testing::Test {
 protected:
  testing::ScratchFolder folder;
  const Record kOnes{1, 2, 3, 4, 5, 6, 7, 8};
};

TEST_F(RecordFileTest, AMissingFileIsCreatedEmpty) {
  RecordFile file(folder.path(), "test.dat");
  EXPECT_EQ(file.Size(), 0u);
  EXPECT_EQ(file.Read(1), Record{});
  file.Close();
  ASSERT_TRUE(std::filesystem::is_regular_file(folder.path() / "test.dat"));
  EXPECT_EQ(std::filesystem::file_size(folder.path() / "test.dat"), 0u);
}

TEST_F(RecordFileTest, ReadsBeyondTheEndGiveZeros) {
  folder.Write("test.dat", Pattern(580));  // 72 whole records and half of the 73rd
  RecordFile file(folder.path(), "test.dat");
  EXPECT_EQ(file.Read(1), RecordAt(Pattern(580), 0));
  EXPECT_EQ(file.Read(72), RecordAt(Pattern(580), 568));
  const Record partial = file.Read(73);
  EXPECT_EQ(partial, (Record{Pattern(580)[576], Pattern(580)[577], Pattern(580)[578],
                             Pattern(580)[579], 0, 0, 0, 0}));
  EXPECT_EQ(file.Read(74), Record{});
  EXPECT_EQ(file.Read(1000), Record{});
  file.Close();
  EXPECT_EQ(folder.Read("test.dat"), Pattern(580)) << "reading changed the file";
}

TEST_F(RecordFileTest, WritingRecord73OfA576ByteFileMakesIt584Bytes) {
  folder.Write("test.dat", Pattern(576));
  RecordFile file(folder.path(), "test.dat");
  EXPECT_EQ(file.Read(73), Record{});
  file.Write(73, kOnes);
  EXPECT_EQ(file.Read(73), kOnes);
  file.Close();

  std::vector<uint8_t> expected = Pattern(576);
  expected.insert(expected.end(), kOnes.begin(), kOnes.end());
  EXPECT_EQ(folder.Read("test.dat"), expected);
}

TEST_F(RecordFileTest, AWriteFarBeyondTheEndFillsTheGapWithZeros) {
  RecordFile file(folder.path(), "test.dat");
  file.Write(3, kOnes);
  file.Close();
  std::vector<uint8_t> expected(16, 0);
  expected.insert(expected.end(), kOnes.begin(), kOnes.end());
  EXPECT_EQ(folder.Read("test.dat"), expected);
}

TEST_F(RecordFileTest, BytesBeyondTheWrittenRecordsAreKept) {
  folder.Write("test.dat", Pattern(603));
  RecordFile file(folder.path(), "test.dat");
  file.Write(2, kOnes);
  file.Write(72, kOnes);
  file.Close();

  std::vector<uint8_t> expected = Pattern(603);
  std::copy(kOnes.begin(), kOnes.end(), expected.begin() + 8);
  std::copy(kOnes.begin(), kOnes.end(), expected.begin() + 568);
  EXPECT_EQ(folder.Read("test.dat"), expected);
}

TEST_F(RecordFileTest, WritesReachTheDiskOnlyAtCloseAndLeaveNoTemporaryFile) {
  folder.Write("test.dat", Pattern(576));
  {
    RecordFile file(folder.path(), "test.dat");
    file.Write(1, kOnes);
    file.Write(80, kOnes);
    EXPECT_EQ(folder.Read("test.dat"), Pattern(576));
    // Dropped without Close: an error on the way leaves the file as it was.
  }
  EXPECT_EQ(folder.Read("test.dat"), Pattern(576));

  RecordFile file(folder.path(), "test.dat");
  file.Write(1, kOnes);
  EXPECT_EQ(folder.Read("test.dat"), Pattern(576));
  file.Close();
  EXPECT_EQ(RecordAt(folder.Read("test.dat"), 0), kOnes);
  EXPECT_EQ(FolderNames(folder.path()), std::set<std::string>{"test.dat"});
}

TEST_F(RecordFileTest, OpeningErrors) {
  std::filesystem::create_directory(folder.path() / "test.dat");
  EXPECT_EQ(ErrorOf([&] { RecordFile file(folder.path(), "test.dat"); }), 54);
  EXPECT_EQ(ErrorOf([&] { RecordFile file(folder.path() / "missing", "test.dat"); }), 76);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}

// Reads a file through Files in a process of its own and ends with the error number raised
// (0 for none). The alarm only turns a read that blocks into a failure instead of a hang.
[[noreturn]] void ReadPrefixAlone(const std::filesystem::path& folder, const char* name) {
  alarm(30);
  std::_Exit(ErrorOf([&] { Files(folder).ReadPrefix(name, 100); }));
}

// Small files read whole (the pictures): a file that cannot be a picture, such as a named
// pipe that nothing writes to, is error 54 at once, never a wait for a writer.
TEST_F(RecordFileTest, ReadingASmallFileRaisesItsErrorsAndNeverBlocks) {
  folder.Write("kake.gra", Pattern(300));
  EXPECT_EQ(Files(folder.path()).ReadPrefix("kake.gra", 100), Pattern(100));
  EXPECT_EQ(Files(folder.path()).ReadPrefix("kake.gra", 1000), Pattern(300));
  EXPECT_EQ(ErrorOf([&] { Files(folder.path()).ReadPrefix("missing.gra", 100); }), 53);
  EXPECT_EQ(ErrorOf([&] { Files(folder.path() / "missing").ReadPrefix("kake.gra", 100); }), 76);
  std::filesystem::create_directory(folder.path() / "folder.gra");
  EXPECT_EQ(ErrorOf([&] { Files(folder.path()).ReadPrefix("folder.gra", 100); }), 54);

  ASSERT_EQ(mkfifo((folder.path() / "pipe.gra").c_str(), 0600), 0);
  EXPECT_EXIT(ReadPrefixAlone(folder.path(), "pipe.gra"), ::testing::ExitedWithCode(54), "");
}

// Writes record 73 of the file in a process that may write no file larger than 512 bytes,
// as on a full disk, and ends with the error number raised (0 for none).
[[noreturn]] void WriteWithTheDiskFull(const std::filesystem::path& folder) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{512, 512};
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(100);
  std::_Exit(ErrorOf([&] {
    RecordFile file(folder, "test.dat");
    file.Write(73, Record{9, 9, 9, 9, 9, 9, 9, 9});
    file.Close();
  }));
}

// A full disk while the records are written: error 61, the old file as it was, no temporary
// file.
TEST_F(RecordFileTest, AFullDiskRaises61AndKeepsTheOldFile) {
  folder.Write("test.dat", Pattern(576));
  EXPECT_EXIT(WriteWithTheDiskFull(folder.path()), ::testing::ExitedWithCode(61), "");
  EXPECT_EQ(folder.Read("test.dat"), Pattern(576));
  EXPECT_EQ(FolderNames(folder.path()), std::set<std::string>{"test.dat"});
}

// Runs `check` in a process that may not write to the folder, and ends with its result: 0 when
// every check held, else the number of the first that failed. Root may write anywhere, so as
// root the process runs as the user "nobody".
[[noreturn]] void InAFolderThatCannotBeWritten(const std::filesystem::path& folder,
                                               const std::function<int()>& check) {
  if (chmod(folder.c_str(), 0555) != 0) std::_Exit(100);
  if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(101);
  std::_Exit(check());
}

// Reading needs no write access: a file in a read-only folder is read as usual, a missing one
// reads as empty and is not made; only a save fails, with its error, leaving nothing behind.
TEST_F(RecordFileTest, AFolderThatCannotBeWrittenIsStillRead) {
  ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
  folder.Write("test.dat", Pattern(576));
  const auto check = [&] {
    RecordFile file(folder.path(), "test.dat");
    if (file.Read(2) != RecordAt(Pattern(576), 8)) return 1;
    file.Close();
    RecordFile missing(folder.path(), "other.dat");
    if (missing.Size() != 0 || missing.Read(1) != Record{}) return 2;
    missing.Close();
    if (std::filesystem::exists(folder.path() / "other.dat")) return 3;
    const int error = ErrorOf([&] {
      RecordFile changed(folder.path(), "test.dat");
      changed.Write(1, Record{9, 9, 9, 9, 9, 9, 9, 9});
      changed.Close();
    });
    return error == kBadFileMode ? 0 : 4;
  };
  EXPECT_EXIT(InAFolderThatCannotBeWritten(folder.path(), check), ::testing::ExitedWithCode(0), "");
  ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
  EXPECT_EQ(folder.Read("test.dat"), Pattern(576));
  EXPECT_EQ(FolderNames(folder.path()), std::set<std::string>{"test.dat"});
}

// A folder shared some other way than by the file system's locks: each turn's Begin brings in
// what another program stored meanwhile, and each End keeps what the step wrote. The log tells
// what the step found at each end of its turn.
class StoredElsewhere : public FileTurns {
 public:
  explicit StoredElsewhere(const testing::ScratchFolder& folder) : folder_(folder) {}
  void Begin() override {
    log.push_back("begin");
    if (!arriving.empty()) folder_.Write("test.dat", arriving);
  }
  void End() noexcept override {
    log.push_back("end " +
                  std::to_string(std::filesystem::exists(folder_.path() / "test.dat")
                                     ? std::filesystem::file_size(folder_.path() / "test.dat")
                                     : 0));
  }
  std::vector<uint8_t> arriving;  // stored by another program before the next turn
  std::vector<std::string> log;

 private:
  const testing::ScratchFolder& folder_;
};

// A step reads the copy its turn brought in and has saved by the end of its turn; a step
// that fails ends its turn all the same; a line added to the log is a turn of its own.
TEST_F(RecordFileTest, EachStepIsOneTurnFromItsReadToItsSave) {
  StoredElsewhere turns(folder);
  const Files files(folder.path(), &turns);
  turns.arriving = Pattern(576);
  {
    RecordFile file = files.OpenRecords("test.dat");
    EXPECT_EQ(file.Read(2), RecordAt(Pattern(576), 8));
    file.Write(73, kOnes);
    file.Close();
  }
  EXPECT_EQ((std::vector<std::string>{"begin", "end 584"}), turns.log);

  turns.log.clear();
  turns.arriving.clear();
  std::filesystem::create_directory(folder.path() / "other.dat");
  EXPECT_EQ(ErrorOf([&] { RecordFile file = files.OpenRecords("other.dat"); }), 54);
  std::string error;
  EXPECT_TRUE(files.AppendLine("history.csv", "header", "line", error)) << error;
  EXPECT_EQ((std::vector<std::string>{"begin", "end 584", "begin", "end 584"}), turns.log);
  EXPECT_EQ(folder.Read("history.csv"),
            (std::vector<uint8_t>{'h', 'e', 'a', 'd', 'e', 'r', '\n', 'l', 'i', 'n', 'e', '\n'}));
}

}  // namespace
}  // namespace kuku
