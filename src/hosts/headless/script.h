// Scripts for the headless host: one command a line, each taking effect at the virtual time
// that the waits before it add up to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace kuku {

struct ScriptCommand {
  enum class Kind { kInput, kSnap, kText };
  Kind kind = Kind::kInput;
  // The tick it applies at: the first tick at or after its time (1 = the first tick; a
  // command at time 0 applies there too).
  uint64_t tick = 1;
  InputEvent input;  // kInput
  std::string file;  // kSnap, kText
  int line = 0;      // in the script, for messages
};

struct Script {
  std::string name;  // as given, for messages
  // In order of time, and in script order within a time.
  std::vector<ScriptCommand> commands;
  // The last tick the script covers: its waits and its commands. The program asking for a
  // later tick has used the script up.
  uint64_t end_tick = 0;
};

// A click a second for three days; a longer script file is refused unread.
inline constexpr size_t kLargestScript = size_t{4} << 20;

// The words a script names keys by, "esc, enter, ...", from the table of named keys.
std::string ScriptKeyWords();

// On a line that is not a command, returns false with "NAME:LINE: what is wrong". A UTF-8
// byte-order mark before the first line is skipped.
bool ParseScript(std::string_view text, std::string_view name, Script& script, std::string& error);

// Reads and parses a script file of at most kLargestScript bytes; when it cannot be read, or
// is longer: "NAME: what went wrong".
bool ReadScript(const std::filesystem::path& path, Script& script, std::string& error);

}  // namespace kuku
