// The practice log as the report reads it: the lines of history.csv that are whole and well
// formed. A line cut short (the last one, by a crash or a full disk) or damaged is left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/calendar.h"

namespace kuku {

// A moment of the local calendar, to the second.
struct LogTime {
  CalendarDate date;
  int seconds = 0;  // since midnight

  friend auto operator<=>(const LogTime&, const LogTime&) = default;
};

struct LoggedQuestion {
  LogTime at;  // when the question ended
  std::string set;
  int round = 0;
  int question = 0;
  int multiplicand = 0;  // 2..9
  int multiplier = 0;    // 1..9
  int wrong = 0;         // wrong tries, 0..3
  bool right = false;    // answered right in the end
  double seconds = 0;    // from the question shown to its end
};

struct LoggedRound {
  LogTime at;  // when its result was shown
  std::string set;
  int round = 0;
  int points = 0;
  int seconds = 0;
  int remaining = 0;  // problems of the set still to solve; 0: the set was finished
};

struct PracticeHistory {
  std::vector<LoggedQuestion> questions;  // in the order written
  std::vector<LoggedRound> rounds;
  int left_out = 0;  // lines that were not whole or not well formed
};

// Reads the text of a practice log. A last line without its line end is left out.
PracticeHistory ParseHistory(std::string_view text);

// Whether `set` is one the drill writes (2 .. 9, 2.5, 3.4, 2345, 6.7, 8.9, 6789, 2-9, review,
// today).
bool IsLoggedSetName(std::string_view set);

}  // namespace kuku
