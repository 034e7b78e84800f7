// A practice set's save: alone on its folder it writes the set's records as they stand; beside
// another window of the same child, or an import, it adds its own mistakes to what is stored.
#include "records/progress_file.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace kuku {
namespace {

using testing::ScratchFolder;

ProblemTable BuiltIn() {
  ProblemTable table;
  for (int n = 1; n <= kProblemCount; ++n) table[n] = BuiltInProblem(n);
  return table;
}

// The set of the table of 2 (records 1..9) as PreparePractice starts it from the file.
struct PlayedSet {
  ProblemTable loaded;
  ProblemTable played;
};

PlayedSet StartSet(const Files& files) {
  PlayedSet set;
  ReadProgress(files, 1, 9, set.loaded);
  set.played = set.loaded;
  for (int i = 1; i <= 9; ++i) set.played[i] = PracticeStart(set.loaded[i], i);
  return set;
}

TEST(SetSave, AloneOnItsFolderTheSetIsWrittenAsItStands) {
  ScratchFolder folder, same;
  const Files files(folder.path()), written(same.path());
  ProblemTable start = BuiltIn();
  start[4].mistakes = 2;
  start[20].mistakes = 7;  // outside the set: untouched
  WriteProgress(files, start, 1, kProblemCount);
  WriteProgress(written, start, 1, kProblemCount);

  PlayedSet set = StartSet(files);
  set.played[4].mistakes = 5;
  set.played[6].mistakes = 1;
  SaveSetProgress(files, set.loaded, set.played, 1, 9);
  WriteProgress(written, set.played, 1, 9);
  EXPECT_EQ(folder.Read("test.dat"), same.Read("test.dat"));
}

TEST(SetSave, TwoWindowsOfOneChildOnOneTableKeepTheMistakesOfBoth) {
  ScratchFolder folder;
  const Files files(folder.path());
  WriteProgress(files, BuiltIn(), 1, kProblemCount);

  // Both windows start the table of 2 before either finishes it.
  PlayedSet first = StartSet(files), second = StartSet(files);
  first.played[3].mistakes = 2;  // 2x3
  second.played[3].mistakes = 1;
  second.played[5].mistakes = 4;  // 2x5
  SaveSetProgress(files, first.loaded, first.played, 1, 9);
  SaveSetProgress(files, second.loaded, second.played, 1, 9);

  ProblemTable stored;
  ReadProgress(files, 1, kProblemCount, stored);
  EXPECT_EQ(stored[3].mistakes, 3);
  EXPECT_EQ(stored[5].mistakes, 4);
  for (int i = 1; i <= kProblemCount; ++i) {
    EXPECT_EQ(stored[i].multiplicand, BuiltInProblem(i).multiplicand) << i;
    EXPECT_EQ(stored[i].asked, 0) << i;
  }
}

TEST(SetSave, ProgressStoredDuringTheSetIsKeptAndTheSetsMistakesAdded) {
  ScratchFolder folder;
  const Files files(folder.path());
  // A file too short for the set: its records are read as zeros and played as the built-in.
  WriteProgress(files, BuiltIn(), 1, 1);
  PlayedSet set = StartSet(files);
  set.played[2].mistakes = 1;

  // Meanwhile another program stores progress (an import, a DATA CLEAR and a set elsewhere).
  ProblemTable brought = BuiltIn();
  brought[3].mistakes = 4;
  brought[5].mistakes = 6;
  brought[2].mistakes = 2;
  WriteProgress(files, brought, 1, kProblemCount);

  SaveSetProgress(files, set.loaded, set.played, 1, 9);
  ProblemTable stored;
  ReadProgress(files, 1, kProblemCount, stored);
  EXPECT_EQ(stored[2].mistakes, 3);
  EXPECT_EQ(stored[3].mistakes, 4);
  EXPECT_EQ(stored[5].mistakes, 6);
  EXPECT_EQ(stored[9], BuiltInProblem(9));
}

// DATA CLEAR keeps the file it replaces, the latest only; a second clear, which changes
// nothing, keeps the child's progress of before the first.
TEST(ClearProgress, TheReplacedFileIsKeptAsBeforeClearAndASecondClearKeepsIt) {
  ScratchFolder folder;
  const Files files(folder.path());
  ClearProgress(files);  // nothing to keep: there was no file
  EXPECT_EQ(testing::FolderNames(folder.path()), (std::set<std::string>{"test.dat"}));
  const std::vector<uint8_t> cleared = folder.Read("test.dat");

  ProblemTable practised = BuiltIn();
  practised[7].mistakes = 3;
  WriteProgress(files, practised, 1, kProblemCount);
  const std::vector<uint8_t> progress = folder.Read("test.dat");
  ClearProgress(files);
  ClearProgress(files);
  EXPECT_EQ(folder.Read("test.dat"), cleared);
  EXPECT_EQ(folder.Read("test.dat.before-clear"), progress);

  practised[7].mistakes = 5;
  WriteProgress(files, practised, 1, kProblemCount);
  const std::vector<uint8_t> later = folder.Read("test.dat");
  ClearProgress(files);
  EXPECT_EQ(folder.Read("test.dat.before-clear"), later);
  EXPECT_EQ(testing::FolderNames(folder.path()),
            (std::set<std::string>{"test.dat", "test.dat.before-clear"}));
}

}  // namespace
}  // namespace kuku
