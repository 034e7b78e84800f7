/*
 * Does calendar arithmetic by turning dates into std::chrono day counts and back, so month lengths
 * and leap years come from the library. The arithmetic functions take their dates as given; only
 * ParseDate calls IsValidDate itself.
 */
#include "platform/calendar.h"

#include <chrono>
#include <cstdio>

namespace kuku {

namespace {

namespace chrono = std::chrono;

chrono::sys_days DayOf(const CalendarDate& date) {
  return chrono::sys_days(chrono::year_month_day(chrono::year(date.year),
                                                 chrono::month(static_cast<unsigned>(date.month)),
                                                 chrono::day(static_cast<unsigned>(date.day))));
}

CalendarDate DateOf(chrono::sys_days day) {
  const chrono::year_month_day date(day);
  return CalendarDate{static_cast<int>(date.year()), static_cast<int>(unsigned(date.month())),
                      static_cast<int>(unsigned(date.day()))};
}

}  // namespace

bool IsValidDate(const CalendarDate& date) {
  // The ranges are tested on the ints because a chrono month or day is specified only for 0..255:
  // a month of 257 could otherwise be stored as 1 and pass.
  if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > 31) {
    return false;
  }
  // Catches days that their month lacks: 2023-02-29 fails, 2024-02-29 passes.
  return chrono::year_month_day(chrono::year(date.year),
                                chrono::month(static_cast<unsigned>(date.month)),
                                chrono::day(static_cast<unsigned>(date.day)))
      .ok();
}

CalendarDate AddDays(const CalendarDate& date, int days) {
  // 2024-02-28 plus 2 gives 2024-03-01. The result is not held to the years 1..9999.
  return DateOf(DayOf(date) + chrono::days(days));
}

int DaysBetween(const CalendarDate& from, const CalendarDate& to) {
  return static_cast<int>((DayOf(to) - DayOf(from)).count());
}

int Weekday(const CalendarDate& date) {
  return static_cast<int>(chrono::weekday(DayOf(date)).c_encoding());
}

std::string DateText(const CalendarDate& date) {
  char text[16];
  // A valid date takes ten characters and the ending null.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

bool ParseDate(std::string_view text, CalendarDate& date) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  int fields[3] = {0, 0, 0};
  // The fields start at 0, 5 and 8, which steps over the dashes at 4 and 7.
  const size_t starts[3] = {0, 5, 8};
  const size_t widths[3] = {4, 2, 2};
  for (int f = 0; f < 3; ++f) {
    for (size_t i = starts[f]; i < starts[f] + widths[f]; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      fields[f] = fields[f] * 10 + (text[i] - '0');
    }
  }
  const CalendarDate parsed{fields[0], fields[1], fields[2]};
  // Digits alone are not enough: 2025-02-30 gets this far and fails here, leaving the caller's
  // date untouched.
  if (!IsValidDate(parsed)) return false;
  date = parsed;
  return true;
}

}  // namespace kuku
