// A script the test knows to be good, parsed; a parse error fails the test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "hosts/headless/script.h"

namespace kuku::testing {

inline Script ParsedScript(const std::string& text) {
  Script script;
  std::string error;
  EXPECT_TRUE(ParseScript(text, "script.txt", script, error)) << error;
  return script;
}

}  // namespace kuku::testing
