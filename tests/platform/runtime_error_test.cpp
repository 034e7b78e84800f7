/*
 * Checks for six error numbers that the message function and the exception built from the same
 * number give exactly the same Japanese text, and that the exception hands back the number it was
 * made with.
 */
#include "platform/runtime_error.h"

#include <gtest/gtest.h>

namespace kuku {
namespace {

TEST(RuntimeErrorTest, EachNumberHasItsMessage) {
  struct Case {
    int code;
    const char* message;
  };
  for (const Case& c : {
           Case{5, "引数が許される範囲ではありません(ERR=5)"},
           Case{7, "メモリが足りません(ERR=7)"},
           Case{53, "ファイルが見つかりません(ERR=53)"},
           Case{54, "ファイルモードが不適切です(ERR=54)"},
           Case{61, "ディスクに書き込むスペースがありません(ERR=61)"},
           Case{76, "パス名が見つかりません(ERR=76)"},
       }) {
    EXPECT_EQ(RuntimeErrorMessage(c.code), c.message) << c.code;
    const RuntimeError error(c.code);
    EXPECT_EQ(error.code(), c.code);
    EXPECT_STREQ(error.what(), c.message);
  }
}

}  // namespace
}  // namespace kuku
