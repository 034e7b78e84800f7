// The codes the program and its hosts share, each written once, here: the keys known by name,
// the kinds of input, the mouse's buttons, the kinds of targets and the tones' unit of time.
// The program's names for them (host.h, mouse_driver.h, pointer_targets.h), the headless
// script's words and the page's codes.js (written by kuku-page-codes when the program is
// built) are all made from these tables, so that no host can number them differently.
#pragma once

namespace kuku {

// The keys the program knows by name; any other key is its character's code. The arrows are
// the control codes 28..31 that the machine's keyboard gives them.
//   X(name, code, the headless script's word or "" for none, the browser's KeyboardEvent.key,
//     whether a host passes on the repeats of the key held down)
// Enter and Space are clicks: one press is one click, as a mouse button held down is one
// press, so that a held key never answers the questions that follow. Delete comes from the
// window's and the browser's keyboards as the character 127 (it ends a pause, as any key does);
// a script has no word for it.
#define KUKU_NAMED_KEYS(X)                        \
  X(Escape, 27, "esc", "Escape", true)            \
  X(Enter, 13, "enter", "Enter", false)           \
  X(Space, 32, "space", " ", false)               \
  X(Backspace, 8, "backspace", "Backspace", true) \
  X(Tab, 9, "tab", "Tab", true)                   \
  X(Up, 30, "up", "ArrowUp", true)                \
  X(Down, 31, "down", "ArrowDown", true)          \
  X(Left, 29, "left", "ArrowLeft", true)          \
  X(Right, 28, "right", "ArrowRight", true)       \
  X(Delete, 127, "", "Delete", true)

// The kinds of input a host hands the program (InputEvent::Kind), in the order of their
// numbers on the page's wire: X(name, the page's word). kToday: a control of the host's own,
// beside the picture, asks for today's practice while the menu waits.
#define KUKU_INPUT_KINDS(X) \
  X(kMotion, "motion")      \
  X(kMoveTo, "moveTo")      \
  X(kButtonDown, "down")    \
  X(kButtonUp, "up")        \
  X(kKey, "key")            \
  X(kToday, "today")

// The mouse's buttons (MouseButton), numbered in this order: X(name, the page's word).
#define KUKU_MOUSE_BUTTONS(X) \
  X(kLeft, "left")            \
  X(kRight, "right")

// What a screen's targets are for (TargetKind), numbered in this order: X(name, the page's
// word). kNone: nothing to choose, no cursor or a screen that only waits; kChoices: one of them
// is chosen to go on; kAnswers: a question's answers, where Escape ends the drill.
#define KUKU_TARGET_KINDS(X) \
  X(kNone, "none")           \
  X(kChoices, "choices")     \
  X(kAnswers, "answers")

// A tone's duration is counted in units of 1/18.2 s, the machine's timer ticks.
inline constexpr double kToneUnitsPerSecond = 18.2;

}  // namespace kuku
