// Saving a file whole: several programs saving one file at once, links, permission bits, and
// the temporaries of saves that were killed.
#include "platform/whole_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/runtime_error.h"
#include "support/test_support.h"

namespace kuku {
namespace {

namespace fs = std::filesystem;
using Record = RecordFile::Record;
using testing::ErrorOf;
using testing::FolderNames;

constexpr int kRecords = 72;

std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Record n of the files below: (n, 0, ..., 0), except that records 1 and 2 count saves.
Record FixedRecord(int n) {
  return Record{static_cast<uint8_t>(n), 0, 0, 0, 0, 0, 0, 0};
}

uint16_t CountIn(const Record& record) {
  return static_cast<uint16_t>(record[6] | record[7] << 8);
}

// One save of a program sharing the file: adds one to its own counter (record 1 or 2) and
// writes all 72 records.
void CountOneSave(const fs::path& folder, int counter) {
  RecordFile file(folder, "test.dat");
  Record mine = FixedRecord(counter);
  const uint16_t count = static_cast<uint16_t>(CountIn(file.Read(counter)) + 1);
  mine[6] = static_cast<uint8_t>(count & 0xFF);
  mine[7] = static_cast<uint8_t>(count >> 8);
  for (int n = 1; n <= kRecords; ++n) {
    file.Write(n, n == counter ? mine : n <= 2 ? file.Read(n) : FixedRecord(n));
  }
  file.Close();
}

// A whole file: 72 records, each the one a save writes (the counters aside).
bool IsWhole(const std::vector<uint8_t>& bytes) {
  if (bytes.size() != kRecords * RecordFile::kRecordLength) return false;
  for (int n = 1; n <= kRecords; ++n) {
    const Record expected = FixedRecord(n);
    for (size_t i = 0; i < (n <= 2 ? 6u : 8u); ++i) {
      if (bytes[(n - 1) * 8 + i] != expected[i]) return false;
    }
  }
  return true;
}

constexpr int kSavesEach = 300;

// Waits for the processes this test started, at most until the deadline; any still running
// then are ended. Returns their exit codes, -1 for one that did not end by itself.
std::vector<int> WaitFor(std::vector<pid_t> pids, const std::function<void()>& meanwhile,
                         std::chrono::seconds limit) {
  std::vector<int> codes(pids.size(), -1);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  size_t running = pids.size();
  while (running > 0 && std::chrono::steady_clock::now() < deadline) {
    meanwhile();
    for (size_t i = 0; i < pids.size(); ++i) {
      int status = 0;
      if (pids[i] == 0 || waitpid(pids[i], &status, WNOHANG) != pids[i]) continue;
      codes[i] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      pids[i] = 0;
      --running;
    }
  }
  for (const pid_t pid : pids) {
    if (pid == 0) continue;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  return codes;
}

// Two programs save one file as fast as they can while this one reads it; every reading must
// pass `is_whole`. Returns the number of saves that failed, for each saver.
std::vector<int> SaveTogether(const std::function<void(int saver)>& save,
                              const std::function<bool(const std::vector<uint8_t>&)>& is_whole,
                              const fs::path& file, int& broken_readings) {
  std::vector<pid_t> savers;
  for (const int saver : {1, 2}) {
    const pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
      alarm(60);  // a save that hangs ends the saver instead of the test
      int failed = 0;
      for (int i = 0; i < kSavesEach; ++i) failed += ErrorOf([&] { save(saver); }) != 0 ? 1 : 0;
      std::_Exit(failed > 100 ? 100 : failed);
    }
    savers.push_back(pid);
  }
  broken_readings = 0;
  return WaitFor(
      savers, [&] { broken_readings += is_whole(ReadAll(file)) ? 0 : 1; },
      std::chrono::seconds(90));
}

// Each save lands whole or fails with its error, whoever else saves at the same moment: a
// reader never finds a torn or empty file, and no temporary file is left.
TEST(SavingTogether, TwoProgramsSavingOneFileNeverTearIt) {
  testing::ScratchFolder folder;
  const fs::path path = folder.path() / "test.dat";
  const auto contents = [](int saver) {
    return std::vector<uint8_t>(576, static_cast<uint8_t>('A' + saver));
  };
  ASSERT_EQ(SaveWhole(FindSaveTarget(path), contents(1)), 0);
  int broken = 0;
  const std::vector<int> failed = SaveTogether(
      [&](int saver) {
        if (const int error = SaveWhole(FindSaveTarget(path), contents(saver)); error != 0) {
          RaiseError(error);
        }
      },
      [&](const std::vector<uint8_t>& bytes) {
        return bytes == contents(1) || bytes == contents(2);
      },
      path, broken);
  EXPECT_EQ(failed, (std::vector<int>{0, 0}));
  EXPECT_EQ(broken, 0);
  EXPECT_EQ(FolderNames(folder.path()), std::set<std::string>{"test.dat"});
}

// A record file is read and saved by one program at a time: a save never drops what another
// program saved just before it.
TEST(SavingTogether, TwoProgramsUpdatingOneRecordFileLoseNoSave) {
  testing::ScratchFolder folder;
  {
    RecordFile first(folder.path(), "test.dat");
    for (int n = 1; n <= kRecords; ++n) first.Write(n, FixedRecord(n));
    first.Close();
  }
  int broken = 0;
  const std::vector<int> failed =
      SaveTogether([&](int saver) { CountOneSave(folder.path(), saver); }, IsWhole,
                   folder.path() / "test.dat", broken);
  EXPECT_EQ(failed, (std::vector<int>{0, 0}));
  EXPECT_EQ(broken, 0);
  RecordFile file(folder.path(), "test.dat");
  EXPECT_EQ(CountIn(file.Read(1)), kSavesEach);
  EXPECT_EQ(CountIn(file.Read(2)), kSavesEach);
  file.Close();
  EXPECT_EQ(FolderNames(folder.path()), std::set<std::string>{"test.dat"});
}

// --- Links ------------------------------------------------------------------------------

class SavingThroughLinks : public ::testing::Test {
 protected:
  // The file the link leads to lies in a folder of its own, as on a synced folder.
  void SetUp() override { fs::create_directory(elsewhere()); }
  fs::path elsewhere() const { return folder.path() / "synced"; }
  fs::path link() const { return folder.path() / "test.dat"; }

  testing::ScratchFolder folder;
  const std::vector<uint8_t> old_ = std::vector<uint8_t>(576, 3);
  const Record kNines{9, 9, 9, 9, 9, 9, 9, 9};
};

// A link to a regular file (directly or through another link) is read and saved at its end:
// the link stays a link, the file keeps its permission bits, and no temporary is left.
TEST_F(SavingThroughLinks, ALinkToARegularFileIsSavedWhereItLeads) {
  struct Case {
    const char* name;
    int hops;  // links between test.dat and the file
    mode_t mode;
  };
  for (const Case& c : {Case{"one link, 0600", 1, 0600}, Case{"two links, 0640", 2, 0640},
                        Case{"one link, 0664", 1, 0664}}) {
    SCOPED_TRACE(c.name);
    const fs::path target = elsewhere() / "progress.dat";
    {
      std::ofstream(target, std::ios::binary)
          .write(reinterpret_cast<const char*>(old_.data()),
                 static_cast<std::streamsize>(old_.size()));
    }
    ASSERT_EQ(chmod(target.c_str(), c.mode), 0);
    fs::path next = target;
    if (c.hops == 2) {
      fs::create_symlink(target, elsewhere() / "middle");
      next = elsewhere() / "middle";
    }
    fs::create_symlink(next, link());

    RecordFile file(folder.path(), "test.dat");
    EXPECT_EQ(file.Read(1), (Record{3, 3, 3, 3, 3, 3, 3, 3}));
    file.Write(1, kNines);
    file.Close();

    EXPECT_TRUE(fs::is_symlink(link()));
    EXPECT_EQ(fs::read_symlink(link()), next);
    std::vector<uint8_t> expected = old_;
    std::fill(expected.begin(), expected.begin() + 8, 9);
    EXPECT_EQ(ReadAll(target), expected);
    struct stat info {};
    ASSERT_EQ(lstat(target.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, c.mode);
    EXPECT_EQ(FolderNames(folder.path()), (std::set<std::string>{"synced", "test.dat"}));
    EXPECT_EQ(FolderNames(elsewhere()).count("progress.dat"), 1u);
    EXPECT_EQ(FolderNames(elsewhere()).size(), static_cast<size_t>(c.hops));

    fs::remove(link());
    fs::remove_all(elsewhere());
    fs::create_directory(elsewhere());
  }
}

// A link to anything but a regular file is error 54 and is never replaced, nor is what it
// leads to: the program may run as root.
TEST_F(SavingThroughLinks, ALinkToAnythingElseIs54AndStaysAsItIs) {
  const fs::path pipe = elsewhere() / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  fs::create_directory(elsewhere() / "folder");
  std::vector<std::pair<const char*, fs::path>> cases = {
      {"a pipe", pipe},
      {"a folder", elsewhere() / "folder"},
      {"nothing", elsewhere() / "missing"},
      {"itself", link()},
  };
  // A device like /dev/null, made here so that a fault could harm only this folder.
  const fs::path device = elsewhere() / "null";
  if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
    cases.push_back({"a device", device});

  for (const auto& [name, target] : cases) {
    SCOPED_TRACE(name);
    fs::create_symlink(target, link());
    struct stat before {};
    const bool exists = lstat(target.c_str(), &before) == 0;
    alarm(30);  // opening a pipe must not wait for a writer
    EXPECT_EQ(ErrorOf([&] {
                RecordFile file(folder.path(), "test.dat");
                file.Write(1, kNines);
                file.Close();
              }),
              kBadFileMode);
    EXPECT_EQ(ErrorOf([&] {
                RecordFile file(folder.path(), "test.dat", RecordFile::Oversize::kSetAside);
                file.Write(1, kNines);
                file.Close();
              }),
              kBadFileMode);
    alarm(0);
    EXPECT_TRUE(fs::is_symlink(link()));
    EXPECT_EQ(fs::read_symlink(link()), target);
    struct stat after {};
    EXPECT_EQ(lstat(target.c_str(), &after) == 0, exists);
    if (exists) {
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(after.st_mode, before.st_mode);
    }
    EXPECT_EQ(FolderNames(folder.path()), (std::set<std::string>{"synced", "test.dat"}));
    fs::remove(link());
  }
}

// A link at the name an earlier version saved through, or at a name of the temporaries'
// pattern, is never followed: the file it leads to stays as it was.
TEST_F(SavingThroughLinks, LinksAtTemporaryNamesAreNeverFollowed) {
  const fs::path victim = elsewhere() / "victim";
  const std::vector<uint8_t> kept(100, 42);
  std::ofstream(victim, std::ios::binary)
      .write(reinterpret_cast<const char*>(kept.data()), static_cast<std::streamsize>(kept.size()));
  fs::create_symlink(victim, folder.path() / "test.dat.new");
  fs::create_symlink(victim, folder.path() / "test.dat.new-AbCdEf");
  const timespec long_ago[2] = {{0, UTIME_OMIT}, {1000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (folder.path() / "test.dat.new-AbCdEf").c_str(), long_ago,
                      AT_SYMLINK_NOFOLLOW),
            0);

  RecordFile file(folder.path(), "test.dat");
  file.Write(1, kNines);
  file.Close();

  EXPECT_EQ(ReadAll(victim), kept);
  EXPECT_FALSE(fs::is_symlink(folder.path() / "test.dat"));
  EXPECT_EQ(ReadAll(folder.path() / "test.dat"), std::vector<uint8_t>(8, 9));
  EXPECT_EQ(FolderNames(folder.path()),
            (std::set<std::string>{"synced", "test.dat", "test.dat.new", "test.dat.new-AbCdEf"}));
}

// --- Temporaries left by saves that were killed -------------------------------------------

// Makes a file as a killed save leaves it, last written `age` ago.
void LeaveTemporary(const fs::path& path, std::chrono::seconds age) {
  std::ofstream(path) << "half a save";
  const timespec when[2] = {{0, UTIME_OMIT}, {time(nullptr) - age.count(), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), when, 0), 0);
}

// A later run is not hindered by what a killed save left, and its save clears away such
// leftovers once they are old enough, but never one that another program is still writing.
TEST(KilledSaves, LeftoversAreClearedAwayButNeverOneStillBeingWritten) {
  testing::ScratchFolder folder;
  const auto old = kStaleTemporaryAge + std::chrono::seconds(1);
  LeaveTemporary(folder.path() / "test.dat.new-OLD111", old);
  LeaveTemporary(folder.path() / "test.dat.new-OLD222", old);
  LeaveTemporary(folder.path() / "test.dat.new-NEW111", std::chrono::seconds(0));
  LeaveTemporary(folder.path() / "test.dat.new-BUSY11", old);
  // Not of the pattern: someone else's files.
  LeaveTemporary(folder.path() / "test.dat.new-TOOLONG", old);
  LeaveTemporary(folder.path() / "other.dat.new-OLD111", old);

  // Another program holds its temporary, as a save does while it writes.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    alarm(30);
    const int fd = open((folder.path() / "test.dat.new-BUSY11").c_str(), O_RDONLY);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) std::_Exit(1);
    if (write(ready[1], "!", 1) != 1) std::_Exit(1);
    pause();
    std::_Exit(0);
  }
  char signal = 0;
  ASSERT_EQ(read(ready[0], &signal, 1), 1);

  RecordFile file(folder.path(), "test.dat");
  EXPECT_EQ(file.Size(), 0u);
  file.Write(1, Record{1, 1, 1, 1, 1, 1, 1, 1});
  file.Close();

  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_EQ(FolderNames(folder.path()),
            (std::set<std::string>{"test.dat", "test.dat.new-NEW111", "test.dat.new-BUSY11",
                                   "test.dat.new-TOOLONG", "other.dat.new-OLD111"}));
  EXPECT_EQ(ReadAll(folder.path() / "test.dat"), std::vector<uint8_t>(8, 1));
}

// --- Saving any file whole ----------------------------------------------------------------

// A new file gets the mode new files get; an existing one keeps its permission bits.
TEST(SaveWhole, KeepsPermissionBitsAndGivesANewFileTheUsualMode) {
  testing::ScratchFolder folder;
  const fs::path path = folder.path() / "kake.gra";
  const std::vector<uint8_t> bytes = {1, 2, 3};
  const mode_t mask = umask(022);
  EXPECT_EQ(SaveWhole(FindSaveTarget(path), bytes), 0);
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  EXPECT_EQ(SaveWhole(FindSaveTarget(path), std::vector<uint8_t>{4}), 0);
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadAll(path), std::vector<uint8_t>{4});
  umask(mask);
  EXPECT_EQ(FolderNames(folder.path()), std::set<std::string>{"kake.gra"});
}

}  // namespace
}  // namespace kuku
