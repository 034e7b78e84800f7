// Days of the local calendar, and their ISO 8601 text (2025-04-07).
#pragma once

#include <string>
#include <string_view>

namespace kuku {

struct CalendarDate {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31

  friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

// A real day of the years 1..9999.
bool IsValidDate(const CalendarDate& date);
// The day `days` later (earlier when negative).
CalendarDate AddDays(const CalendarDate& date, int days);
// Days from `from` to `to`: 1 when `to` is the next day.
int DaysBetween(const CalendarDate& from, const CalendarDate& to);
// 0 Sunday .. 6 Saturday.
int Weekday(const CalendarDate& date);

// YYYY-MM-DD.
std::string DateText(const CalendarDate& date);
// Exactly YYYY-MM-DD, a real day; false for anything else.
bool ParseDate(std::string_view text, CalendarDate& date);

}  // namespace kuku
