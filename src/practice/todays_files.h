// Today's practice of a run folder, from its practice log and its progress file.
#pragma once

#include "platform/calendar.h"
#include "platform/files.h"
#include "practice/todays_practice.h"
#include "records/practice_history.h"

namespace kuku {

// The practice log's newest part (years of daily practice fit well within it), read whole
// lines only; an empty history when there is no log or it cannot be read.
PracticeHistory ReadPracticeHistory(const Files& files);

// Reads the folder's log and progress file and chooses. A file that cannot be read counts as
// missing: the child still gets a set, from what could be read.
TodaysPractice ReadTodaysPractice(const Files& files, const CalendarDate& today);

}  // namespace kuku
