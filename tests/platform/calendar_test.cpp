// Days of the calendar: their text, and counting days across months, years and leap days.
#include "platform/calendar.h"

#include <gtest/gtest.h>

namespace kuku {
namespace {

TEST(CalendarTest, DaysAreCountedAcrossMonthsYearsAndLeapDays) {
  struct Case {
    CalendarDate from;
    int days;
    CalendarDate to;
  };
  // 2100 is no leap year, being a century not divisible by 400, while 2000 is one: 2000-02-28 plus
  // 366 days lands on 2001-02-28 because 2000-02-29 lies between.
  const Case cases[] = {
      {{2025, 4, 7}, 0, {2025, 4, 7}},     {{2025, 4, 30}, 1, {2025, 5, 1}},
      {{2024, 12, 31}, 1, {2025, 1, 1}},   {{2024, 2, 28}, 1, {2024, 2, 29}},
      {{2025, 2, 28}, 1, {2025, 3, 1}},    {{2100, 2, 28}, 1, {2100, 3, 1}},
      {{2025, 4, 7}, 365, {2026, 4, 7}},   {{2025, 3, 1}, -1, {2025, 2, 28}},
      {{2000, 2, 28}, 366, {2001, 2, 28}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DateText(c.from) + " + " + std::to_string(c.days));
    EXPECT_EQ(AddDays(c.from, c.days), c.to);
    // DaysBetween must undo AddDays, sign included: from 2025-03-01 to 2025-02-28 is -1.
    EXPECT_EQ(DaysBetween(c.from, c.to), c.days);
  }
  // Days of the week count from Sunday as 0.
  EXPECT_EQ(Weekday({2025, 4, 7}), 1);  // a Monday
  EXPECT_EQ(Weekday({2025, 4, 13}), 0);
}

TEST(CalendarTest, OnlyARealDayWrittenAsYYYYMMDDIsRead) {
  CalendarDate date{1, 1, 1};
  EXPECT_TRUE(ParseDate("2024-02-29", date));
  EXPECT_EQ(date, (CalendarDate{2024, 2, 29}));
  EXPECT_EQ(DateText(date), "2024-02-29");
  EXPECT_EQ(DateText({987, 6, 5}), "0987-06-05");
  for (const char* bad : {"2025-02-29", "2025-13-01", "2025-00-10", "2025-04-31", "0000-01-01",
                          "2025-4-07", "2025/04/07", "2025-04-07 ", "+025-04-07", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseDate(bad, date));
    // The date still holds the leap day parsed above, so a refused text that wrote even one part
    // of it would show.
    EXPECT_EQ(date, (CalendarDate{2024, 2, 29}));  // left as it was
  }
}

}  // namespace
}  // namespace kuku
