// The menu's 18 items and the sets they play, and today's practice after them, in one table:
// the drill's flow reads what a choice plays, the menu its labels, the practice log and the
// report the set's name.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "texts/text_keys.h"

namespace kuku {

// What choosing an item does.
enum class ItemAction : uint8_t {
  kNone,      // the unused item 0
  kPractice,  // plays problems start .. start + count - 1; the finished set is saved
  kReview,    // plays the problems once answered wrongly, never saved
  kClear,     // rebuilds the progress file ("DATA CLEAR"), then the menu again
  kGoodbye,   // the closing screen
  kToday,     // today's practice: problems chosen from the child's log when it starts
};

struct MenuSet {
  MenuText label;  // the button's label (MenuText::kCount: no button)
  ItemAction action;
  int16_t start;  // the first problem, in the record order (tables 2, 5, 3, 4, 6, 7, 8, 9)
  int16_t count;
  std::string_view log_name;  // the set as the practice log names it; empty when none plays
};

inline constexpr int kMenuItems = 18;
// Today's practice is played as if chosen by this item, which follows the menu's 18.
inline constexpr int kTodayItem = kMenuItems + 1;

// By item: 1..9 down the menu's left column, 10..18 down its right, then today's practice;
// item 0 is unused.
inline constexpr std::array<MenuSet, kTodayItem + 1> kMenuSets = {{
    {MenuText::kItem1, ItemAction::kNone, 0, 0, ""},
    {MenuText::kItem1, ItemAction::kPractice, 1, 9, "2"},
    {MenuText::kItem2, ItemAction::kPractice, 19, 9, "3"},
    {MenuText::kItem3, ItemAction::kPractice, 28, 9, "4"},
    {MenuText::kItem4, ItemAction::kPractice, 10, 9, "5"},
    {MenuText::kItem5, ItemAction::kPractice, 37, 9, "6"},
    {MenuText::kItem6, ItemAction::kPractice, 46, 9, "7"},
    {MenuText::kItem7, ItemAction::kPractice, 55, 9, "8"},
    {MenuText::kItem8, ItemAction::kPractice, 64, 9, "9"},
    {MenuText::kItem9, ItemAction::kClear, 0, 0, ""},
    {MenuText::kItem10, ItemAction::kPractice, 1, 18, "2.5"},
    {MenuText::kItem11, ItemAction::kPractice, 19, 18, "3.4"},
    {MenuText::kItem12, ItemAction::kPractice, 1, 36, "2345"},
    {MenuText::kItem13, ItemAction::kPractice, 37, 18, "6.7"},
    {MenuText::kItem14, ItemAction::kPractice, 55, 18, "8.9"},
    {MenuText::kItem15, ItemAction::kPractice, 37, 36, "6789"},
    {MenuText::kItem16, ItemAction::kPractice, 1, 72, "2-9"},
    {MenuText::kItem17, ItemAction::kReview, 1, 72, "review"},  // narrowed to the mistaken ones
    {MenuText::kItem18, ItemAction::kGoodbye, 0, 0, ""},
    {MenuText::kCount, ItemAction::kToday, 0, 0, "today"},
}};

// The item that does this (the first, for practice), or 0.
constexpr int ItemDoing(ItemAction action) {
  for (int item = 1; item <= kTodayItem; ++item) {
    if (kMenuSets[static_cast<size_t>(item)].action == action) return item;
  }
  return 0;
}

// The row of an item 1..19; any other number gives the unused row 0.
constexpr const MenuSet& MenuSetOf(int item) {
  return kMenuSets[item >= 1 && item <= kTodayItem ? static_cast<size_t>(item) : 0];
}

}  // namespace kuku
