// The chooser of children on the desktop: before the drill, when there are children's folders
// and none was named, each child's name is a big button with today's practice beside it, and
// "＋" adds a child by a name typed on a screen of its own. Drawn in the menu's style, on the
// text layer, chosen by mouse, touch or keys; it reads and writes no file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/pointer_targets.h"

namespace kuku {

struct ChooserChild {
  std::string name;
  int today = 0;  // the facts of the child's practice today
};

// Slots of two columns and five rows: a page of names, then "＋", then "→" to the next page
// when the names do not fit on one.
inline constexpr int kChooserColumns = 2;
inline constexpr int kChooserSlots = 10;

// Slot 0..kChooserSlots-1, row by row, left to right.
Rect ChooserSlot(int slot);

// What the slots of page `page` hold: indices into the children, then kAddSlot, then
// kMoreSlot when there are more pages.
inline constexpr int kAddSlot = -1;
inline constexpr int kMoreSlot = -2;
std::vector<int> ChooserPage(int children, int page);
int ChooserPages(int children);

// Shows the chooser until a child is chosen or a new one named; returns the name (a new one
// composed and checked by the children's name rule). Escape ends the program.
std::string ChooseChild(Machine& m, const std::vector<ChooserChild>& children);

// The screen for a new child's name: the name typed, checked, or nothing when the child goes
// back to the chooser (Escape or the button).
std::optional<std::string> AskChildName(Machine& m);

// A name cut to `columns` of the text layer, with "…" where it was cut.
std::string FittedName(const std::string& name, int columns);

}  // namespace kuku
