// The lines of the practice log "history.csv": a line for every question that ends and one
// for every round's result. The drill writes them; the report and a child's record read them.
#pragma once

#include <string>
#include <string_view>

#include "platform/machine.h"
#include "records/menu_sets.h"
#include "records/problem_table.h"

namespace kuku {

inline constexpr std::string_view kPracticeLogFile = "history.csv";
inline constexpr std::string_view kPracticeLogHeader =
    "time,set,round,question,fact,wrong,right,seconds";
// The first field of a round's line, which a time never is.
inline constexpr std::string_view kRoundLineKind = "round";

// The set a menu item plays, as the log names it: 2 .. 9, 2.5, 3.4, 2345, 6.7, 8.9, 6789,
// 2-9, review, and today for today's practice; empty for the items that play nothing.
std::string_view SetLogName(int menu_item);

// 2025-04-07T10:00:05: the local date and the time of day in whole seconds.
std::string LogTimeText(const LocalTime& at);

// time,set,round,question,fact,wrong,right,seconds
std::string QuestionLogLine(const LocalTime& at, int menu_item, int round, int question,
                            const ProblemRecord& problem, int wrong, bool right, float seconds);
// round,time,set,round,points,seconds,remaining
std::string RoundLogLine(const LocalTime& at, int menu_item, int round, int points, int seconds,
                         int remaining);

}  // namespace kuku
