// A child's name and numbers: the decimal digits of any script are a name's, other number
// characters (superscripts, fractions, numerals made like letters) are not, and the reason
// says which character it was.
#include "names/child_name.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace kuku {
namespace {

TEST(ChildNameTest, DecimalDigitsOfAnyScriptAreTakenOtherNumberCharactersRefused) {
  struct Case {
    std::string given;
    bool taken;
    std::string reason;
  };
  const Case cases[] = {
      {"Ken2", true, ""},         {"ヨウコ２", true, ""},       // a full-width digit
      {"سارة٣", true, ""},                                      // an Arabic-Indic digit
      {"हरि३", true, ""},                                       // a Devanagari digit
      {"Ken²", false, "not '²'"},                               // a superscript two
      {"½", false, "not '½'"},    {"HanaⅫ", false, "not 'Ⅻ'"},  // a Roman numeral twelve
      {"①", false, "not '①'"},    {"yui¼", false, "not '¼'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    std::string name = "unchanged";
    std::string error;
    EXPECT_EQ(CheckChildName(c.given, name, error), c.taken) << error;
    if (c.taken) {
      EXPECT_EQ(name, c.given);
    } else {
      EXPECT_EQ(name, "unchanged");
      EXPECT_THAT(error, ::testing::HasSubstr(
                             "may hold only letters, digits, spaces, '-' and '_', " + c.reason));
    }
  }
}

// Names that look alike across scripts are refused: a Cyrillic 'А' among Latin letters makes
// "Аnna" look like "Anna". Scripts written together (Japanese's kanji, kana and Latin letters)
// and a script of its own are names.
TEST(ChildNameTest, LettersOfScriptsThatLookAlikeAreNotMixed) {
  struct Case {
    std::string given;
    bool taken;
  };
  const Case cases[] = {
      {"Anna", true},        {"Анна", true},    {"Ἄννα", true}, {"はなこ", true},
      {"ハナ子", true},      {"Aちゃん", true}, {"Ken2", true}, {"민수 Kim", true},
      {"\u0410nna", false},   // a Cyrillic А, then Latin letters
      {"Ann\u0430", false},   // a Cyrillic а at the end
      {"Pet\u03B5r", false},  // a Greek ε
      {"はな\u0410", false},  // kana and Cyrillic
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    std::string name;
    std::string error;
    EXPECT_EQ(CheckChildName(c.given, name, error), c.taken) << error;
    if (!c.taken) {
      EXPECT_THAT(error, ::testing::HasSubstr("look like another name"));
    }
  }
}

}  // namespace
}  // namespace kuku
