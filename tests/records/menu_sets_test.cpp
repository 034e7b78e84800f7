#include "records/menu_sets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "records/practice_log_lines.h"
#include "records/problem_table.h"

namespace kuku {
namespace {

// The tables a set's log name says it holds: its digits, or all for "2-9".
std::set<int> NamedTables(std::string_view name) {
  if (name == "2-9") return {2, 3, 4, 5, 6, 7, 8, 9};
  std::set<int> tables;
  for (const char c : name) {
    if (c >= '2' && c <= '9') tables.insert(c - '0');
  }
  return tables;
}

// Every set plays whole tables, exactly those its name in the log and the report says.
TEST(MenuSets, EachSetPlaysTheTablesItsLogNameSays) {
  for (int item = 1; item <= kMenuItems; ++item) {
    const MenuSet& set = MenuSetOf(item);
    SCOPED_TRACE("item " + std::to_string(item));
    if (set.action != ItemAction::kPractice) continue;
    ASSERT_GE(set.start, 1);
    ASSERT_LE(set.start + set.count - 1, kProblemCount);
    std::set<int> played;
    for (int i = set.start; i < set.start + set.count; ++i) {
      played.insert(BuiltInProblem(i).multiplicand);
    }
    EXPECT_EQ(set.count, 9 * static_cast<int>(played.size()));
    EXPECT_EQ(played, NamedTables(set.log_name));
  }
}

// The names the log writes are those of the sets that play, each once; the others have none.
TEST(MenuSets, LogNamesBelongToTheItemsThatPlay) {
  std::set<std::string> names;
  for (int item = 1; item <= kTodayItem; ++item) {
    const MenuSet& set = MenuSetOf(item);
    const bool plays = set.action == ItemAction::kPractice || set.action == ItemAction::kReview ||
                       set.action == ItemAction::kToday;
    EXPECT_EQ(!SetLogName(item).empty(), plays) << "item " << item;
    if (plays) {
      EXPECT_TRUE(names.insert(std::string(set.log_name)).second) << set.log_name;
    }
  }
  EXPECT_EQ(ItemDoing(ItemAction::kClear), 9);
  EXPECT_EQ(ItemDoing(ItemAction::kReview), 17);
  EXPECT_EQ(ItemDoing(ItemAction::kGoodbye), 18);
  EXPECT_EQ(ItemDoing(ItemAction::kToday), kTodayItem);
  EXPECT_EQ(SetLogName(kTodayItem), "today");
  EXPECT_EQ(SetLogName(0), "");
  EXPECT_EQ(SetLogName(kTodayItem + 1), "");
}

}  // namespace
}  // namespace kuku
