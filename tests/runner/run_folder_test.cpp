// The run folder: children's names, the data folder from the environment, the folders made on
// first use, the list of children, and the shipped pictures copied without replacing any.
#include "runner/run_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "pictures/drill_pictures.h"
#include "runner/shipped_pictures.h"
#include "support/test_support.h"

namespace kuku {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnvironment;

TEST(ChildNameTest, LettersOfAnyScriptDigitsSpacesHyphensAndUnderscoresAreNames) {
  struct Case {
    std::string given;
    std::string name;  // as the folder is called
  };
  const Case cases[] = {
      {"Hana", "Hana"},
      {"はな子", "はな子"},
      {"名前", "名前"},
      {"Anna-Lena_2", "Anna-Lena_2"},
      {"Ana María", "Ana María"},
      {"Ана", "Ана"},
      {"प्रिया", "प्रिया"},             // combining vowel signs and virama
      {"ヨウコ２", "ヨウコ２"},       // a full-width digit
      {"Zoe\xcc\x88", "Zo\xc3\xab"},  // e + combining diaeresis is composed
      {std::string(32, 'a'), std::string(32, 'a')},
      {"ああああああああああああああああああああああああああああああああ",
       "ああああああああああああああああああああああああああああああああ"},  // 32 characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    std::string name;
    std::string error;
    EXPECT_TRUE(CheckChildName(c.given, name, error)) << error;
    EXPECT_EQ(name, c.name);
  }
}

TEST(ChildNameTest, AnythingElseIsRefusedWithTheReason) {
  struct Case {
    std::string given;
    std::string reason;
  };
  const Case cases[] = {
      {"", "empty"},
      {"..", "not '.'"},
      {".", "not '.'"},
      {"../Hana", "not '.'"},
      {"Hana/..", "not '/'"},
      {"/etc", "not '/'"},
      {"a\\b", "not '\\'"},
      {"Hana\n", "a control character"},
      {"Ha\tna", "a control character"},
      {"\x1b[2J", "a control character"},
      {std::string("Ha\0na", 5), "a control character"},
      {"Hana\xe2\x80\xae", "a control character"},  // a right-to-left override
      {"Ha na!", "not '!'"},
      {"*", "not '*'"},
      {"\xcc\x88"
       "a",
       "not"},  // a combining mark with no letter before it
      {" Hana", "begins or ends with a space"},
      {"Hana ", "begins or ends with a space"},
      {"   ", "begins or ends with a space"},
      {std::string(33, 'a'), "longer than 32 characters"},
      {"\xff\xfe", "UTF-8"},
      {"Han\xc3", "UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.given));
    std::string name = "unchanged";
    std::string error;
    EXPECT_FALSE(CheckChildName(c.given, name, error));
    EXPECT_THAT(error, ::testing::HasSubstr(c.reason));
    EXPECT_EQ(name, "unchanged");
    // What is shown can steer no terminal.
    for (const char ch : error) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << error;
  }
}

class RunFolderTest : public ::testing::Test {
 protected:
  testing::ScratchFolder home_;
  ScopedEnvironment home_variable_{"HOME", home_.path().string()};
  ScopedEnvironment data_variable_{"XDG_DATA_HOME", std::nullopt};
};

TEST_F(RunFolderTest, TheDataFolderIsUnderXdgDataHomeOrElseTheHomeFolder) {
  fs::path folder;
  std::string error;
  ASSERT_TRUE(DataFolder(folder, error)) << error;
  EXPECT_EQ(folder, home_.path() / ".local/share/kuku");
  {
    // Empty or relative values are not a place to keep data.
    for (const char* ignored : {"", "relative/data"}) {
      ScopedEnvironment data("XDG_DATA_HOME", ignored);
      ASSERT_TRUE(DataFolder(folder, error)) << error;
      EXPECT_EQ(folder, home_.path() / ".local/share/kuku");
    }
    ScopedEnvironment data("XDG_DATA_HOME", (home_.path() / "data").string());
    ASSERT_TRUE(DataFolder(folder, error)) << error;
    EXPECT_EQ(folder, home_.path() / "data/kuku");
  }
  ScopedEnvironment no_home("HOME", std::nullopt);
  EXPECT_FALSE(DataFolder(folder, error));
  EXPECT_THAT(error, ::testing::HasSubstr("HOME"));
}

// Chooses the folder and makes it, as a run does; false with the message on failure.
bool UseRunFolder(const std::string& dir, const std::string& child, fs::path& folder,
                  std::string& error) {
  RunFolder chosen;
  if (!ChooseRunFolder(dir, child, chosen, error) || !MakeRunFolder(chosen, error)) return false;
  folder = chosen.path;
  return true;
}

TEST_F(RunFolderTest, TheDataFolderAndAChildsFolderAreMadeOnFirstUse) {
  fs::path folder;
  std::string error;
  RunFolder chosen;
  ASSERT_TRUE(ChooseRunFolder("", "", chosen, error)) << error;
  EXPECT_EQ(chosen.path, home_.path() / ".local/share/kuku");
  EXPECT_FALSE(fs::exists(chosen.path));  // choosing makes nothing

  ASSERT_TRUE(UseRunFolder("", "", folder, error)) << error;
  EXPECT_EQ(folder, home_.path() / ".local/share/kuku");
  EXPECT_TRUE(fs::is_directory(folder));

  ASSERT_TRUE(UseRunFolder("", "はな子", folder, error)) << error;
  EXPECT_EQ(folder, home_.path() / ".local/share/kuku/children/はな子");
  EXPECT_TRUE(fs::is_directory(folder));
  // Used again, it is the same folder.
  std::ofstream(folder / "test.dat") << "progress";
  ASSERT_TRUE(UseRunFolder("", "はな子", folder, error)) << error;
  EXPECT_TRUE(fs::exists(folder / "test.dat"));

  // A folder named by --dir is used as it is.
  ASSERT_TRUE(UseRunFolder(home_.path().string(), "", folder, error)) << error;
  EXPECT_EQ(folder, home_.path());
}

TEST_F(RunFolderTest, AFolderThatCannotBeUsedIsNamedAndNothingIsMadeOutsideIt) {
  fs::path folder = "unchanged";
  std::string error;
  EXPECT_FALSE(UseRunFolder("", "../escape", folder, error));
  EXPECT_FALSE(fs::exists(home_.path() / ".local"));  // a refused name makes nothing

  EXPECT_FALSE(UseRunFolder((home_.path() / "none").string(), "", folder, error));
  EXPECT_THAT(error, ::testing::HasSubstr("is not an existing folder"));
  EXPECT_FALSE(fs::exists(home_.path() / "none"));

  // Something that is not a folder stands where the data folder belongs.
  fs::create_directories(home_.path() / ".local/share");
  std::ofstream(home_.path() / ".local/share/kuku") << "a file";
  EXPECT_FALSE(UseRunFolder("", "", folder, error));
  EXPECT_THAT(error, ::testing::HasSubstr(".local/share/kuku"));
  EXPECT_FALSE(UseRunFolder("", "Hana", folder, error));
  EXPECT_THAT(error, ::testing::HasSubstr("children/Hana"));
  EXPECT_EQ(folder, "unchanged");
}

TEST_F(RunFolderTest, TheChildrenAreTheFoldersThatCouldBeChildrensSorted) {
  std::vector<std::string> names = {"stale"};
  std::string error;
  ASSERT_TRUE(ListChildren(names, error)) << error;
  EXPECT_TRUE(names.empty());  // no children folder yet

  fs::path folder;
  for (const char* child : {"Taro", "はな子", "Anna"}) {
    ASSERT_TRUE(UseRunFolder("", child, folder, error)) << error;
  }
  const fs::path children = home_.path() / ".local/share/kuku/children";
  fs::create_directory(children / ".hidden");
  std::ofstream(children / "Notes") << "not a folder";
  ASSERT_TRUE(ListChildren(names, error)) << error;
  EXPECT_THAT(names, ::testing::ElementsAre("Anna", "Taro", "はな子"));
}

TEST(ShippedPicturesTest, MissingPicturesAreCopiedAndNoneIsReplaced) {
  testing::ScratchFolder shipped;
  testing::ScratchFolder run;
  for (const std::string& name : PictureFileNames()) shipped.Write(name, {'s', 'h'});
  run.Write("ringo.gra", {'m', 'y'});  // the user's own apple
  fs::create_symlink("nowhere", run.path() / "kazu3.gra");
  std::string error;
  ASSERT_TRUE(CopyMissingPictures(shipped.path(), run.path(), error)) << error;
  for (const std::string& name : PictureFileNames()) {
    if (name == "ringo.gra" || name == "kazu3.gra") continue;
    EXPECT_EQ(run.Read(name), (std::vector<uint8_t>{'s', 'h'})) << name;
  }
  EXPECT_EQ(run.Read("ringo.gra"), (std::vector<uint8_t>{'m', 'y'}));
  EXPECT_TRUE(fs::is_symlink(run.path() / "kazu3.gra"));
  EXPECT_EQ(PictureFileNames().size(), 11u);
}

TEST(ShippedPicturesTest, AMissingShippedPictureIsNamedWithBothFolders) {
  testing::ScratchFolder shipped;
  testing::ScratchFolder run;
  for (const std::string& name : PictureFileNames()) {
    if (name != "kazu7.gra") shipped.Write(name, {1});
  }
  std::string error;
  EXPECT_FALSE(CopyMissingPictures(shipped.path(), run.path(), error));
  EXPECT_THAT(error, ::testing::HasSubstr("'kazu7.gra'"));
  EXPECT_THAT(error, ::testing::HasSubstr(shipped.path().string()));
  EXPECT_THAT(error, ::testing::HasSubstr(run.path().string()));

  // With the user's own kazu7.gra in the run folder, nothing is missing.
  run.Write("kazu7.gra", {2});
  EXPECT_TRUE(CopyMissingPictures(shipped.path(), run.path(), error)) << error;
}

}  // namespace
}  // namespace kuku
