// The reasons the name rule gives for a name it refuses, by kind, for a host that says them in
// its own words (the page's table has a word for each kind): each refusal has its kind and the
// detail the words need, and a name taken has none.
#include <gtest/gtest.h>

#include <string>

#include "names/child_name.h"

namespace kuku {
namespace {

TEST(NameRefusalTest, EachRefusalSaysItsKindAndDetail) {
  using Kind = NameRefusal::Kind;
  const struct {
    std::string text;
    Kind kind;
    std::string detail;
  } cases[] = {
      {"", Kind::kEmpty, ""},
      {"\xff\xfe", Kind::kNotText, ""},
      {"はな.こ", Kind::kCharacter, "."},
      {"../たろう", Kind::kCharacter, "."},
      {"a\tb", Kind::kControl, ""},
      {std::string(33, 'a'), Kind::kTooLong, "32"},
      {" はな", Kind::kSpaceAtEnd, ""},
      {"はな ", Kind::kSpaceAtEnd, ""},
      {"\u0410nna", Kind::kLookAlike, ""},
  };
  for (const auto& c : cases) {
    std::string name;
    std::string error;
    NameRefusal refusal;
    EXPECT_FALSE(CheckChildName(c.text, name, error, refusal)) << c.text;
    EXPECT_EQ(refusal.kind, c.kind) << c.text << ": " << error;
    EXPECT_EQ(refusal.detail, c.detail) << c.text;
    EXPECT_FALSE(error.empty()) << c.text;
  }
}

TEST(NameRefusalTest, ANameTakenHasNoRefusal) {
  std::string name;
  std::string error;
  NameRefusal refusal{NameRefusal::Kind::kEmpty, "left over"};
  EXPECT_TRUE(CheckChildName("はな こ", name, error, refusal));
  EXPECT_EQ(refusal.kind, NameRefusal::Kind::kNone);
  EXPECT_EQ(refusal.detail, "");
  EXPECT_EQ(name, "はな こ");
}

}  // namespace
}  // namespace kuku
