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

}  // namespace
}  // namespace kuku
