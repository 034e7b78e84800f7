// The process's exit codes that every host shares.
#pragma once

namespace kuku {

inline constexpr int kExitEnded = 0;     // the drill was ended through its closing screen
inline constexpr int kExitFailure = 1;   // a run-time error, or a host that could not open
inline constexpr int kExitBadInput = 2;  // bad input, or a file that could not be written

}  // namespace kuku
