// Where a screen's targets are: the places a click chooses something (the menu's buttons, the
// answer grid's cells). The keyboard moves the mouse driver's cursor among them.
#pragma once

#include <vector>

#include "platform/host_codes.h"
#include "platform/screen.h"

namespace kuku {

// What the targets are for, so that a host may offer what fits (a way out during a question)
// without knowing the screens.
// kNone, kChoices, kAnswers: see the table in host_codes.h.
#define KUKU_TARGET_KIND(name, word) name,
enum class TargetKind { KUKU_TARGET_KINDS(KUKU_TARGET_KIND) };
#undef KUKU_TARGET_KIND

// Targets in rows of equal length. The keys' cursor stands in the middle of a target.
struct PointerTargets {
  TargetKind kind = TargetKind::kNone;
  int columns = 0;          // targets in a row
  std::vector<Rect> cells;  // row by row, each from left to right
  // Target k (1-based) is the number k: typing its digits goes there.
  bool numbered = false;

  bool operator==(const PointerTargets&) const = default;
};

}  // namespace kuku
