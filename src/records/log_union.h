// Two practice logs made one, for a record brought in from another device: every line of
// both, each once, in time order.
#pragma once

#include <string>
#include <string_view>

namespace kuku {

// The header line, then each line of `ours` and `theirs` once (a line ended by CR LF is the
// line ended by LF alone, and is written so), in the order of their times
// (a line without a time stays after the line before it). `ours` comes back unchanged when it
// already holds every line of `theirs`, so that bringing in one log twice changes nothing.
std::string UniteLogs(std::string_view ours, std::string_view theirs);

}  // namespace kuku
