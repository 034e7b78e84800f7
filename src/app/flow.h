// The spine of the program: the menu loop, the choice of a menu item and the set it selects.
#pragma once

#include <cstdint>

#include "app/menu_screen.h"
#include "app/program_state.h"
#include "platform/machine.h"
#include "records/menu_sets.h"

namespace kuku {

// The items that do something else than practise a set (records/menu_sets.h).
inline constexpr int kClearItem = ItemDoing(ItemAction::kClear);
inline constexpr int kReviewItem = ItemDoing(ItemAction::kReview);
inline constexpr int kGoodbyeItem = ItemDoing(ItemAction::kGoodbye);

// Start-up (times sign, seed), then menu passes until the closing screen ends the program.
// With `today_first`, today's practice is played before the first menu.
[[noreturn]] void RunMenuLoop(Machine& m, ProgramState& s, bool today_first = false);

// Starts the mouse driver for the menu: the arrow in white, kept to the panel of buttons.
void SetUpMenuMouse(Machine& m);
// Draws the menu and polls the mouse until the left button alone reads down; returns the
// item 1..18 whose button holds the position strictly inside, or 1. A host's ask for today's
// practice while it polls returns kTodayItem instead. Leaves the cursor hidden and the driver
// removed.
int16_t ChooseMenuItem(Machine& m);

// Item to set: writes start, count and mode by the menu's table of sets. Item 9 clears the
// progress and sets only mode 2; item 18 says goodbye; any other value changes nothing.
void SelectSet(Machine& m, int16_t& item, int16_t& start, int16_t& count, int16_t& mode);

// Reads the set's records from the progress file into the problem table. A record that is
// missing or not a valid problem is played as the built-in problem of its number, and every
// record starts the set unasked.
void PreparePractice(Machine& m, ProgramState& s);
// Compacts the valid records with mistakes into entries 1..n, unasked; start 1, count n.
// With none shows the empty-review message and returns false.
bool PrepareReview(Machine& m, ProgramState& s);
// Today's practice, chosen from the folder's log and progress file for today's date, played
// as a review is: its facts in entries 1..n, unasked and with no mistakes yet, their record
// numbers in set_records; start 1, count n, mode kToday, item kTodayItem. With nothing to
// practise shows that on a cleared screen and returns false.
bool PrepareToday(Machine& m, ProgramState& s);
// Prepares today's practice and plays it as a set; returns at its end, or at once with
// nothing to practise (after saying so).
void PlayToday(Machine& m, ProgramState& s);

}  // namespace kuku
