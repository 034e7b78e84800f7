// Whole runs of the program through its command line, with the headless host, for the tests
// of hosts/: the run's exit code and what it wrote, and the files it left.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/headless_entry.h"
#include "runner/runner.h"

namespace kuku::testing {

struct CommandOutcome {
  int code = 0;
  std::string out;
  std::string err;
};

// `kuku ARGUMENTS...`, run in the folder `in` (unchanged when empty).
inline CommandOutcome RunKukuCommand(std::vector<std::string> arguments,
                                     const std::filesystem::path& in = {}) {
  arguments.insert(arguments.begin(), "kuku");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  const std::filesystem::path before = std::filesystem::current_path();
  if (!in.empty()) std::filesystem::current_path(in);
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  CommandOutcome outcome;
  outcome.code = RunCommandLine(static_cast<int>(argv.size()), argv.data(), {HeadlessHostEntry()});
  outcome.out = ::testing::internal::GetCapturedStdout();
  outcome.err = ::testing::internal::GetCapturedStderr();
  std::filesystem::current_path(before);
  return outcome;
}

// A headless run of `script`, written as script.txt in `out`, where the trace goes too; the
// drill runs in `dir`.
inline CommandOutcome RunHeadlessScript(const std::string& script, const std::filesystem::path& out,
                                        const std::filesystem::path& dir,
                                        std::vector<std::string> more = {}) {
  std::ofstream(out / "script.txt") << script;
  std::vector<std::string> arguments = {"--headless", "--script", "script.txt", "--trace",
                                        "trace.txt",  "--dir",    dir.string()};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return RunKukuCommand(arguments, out);
}

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace kuku::testing
