// The drill board: grey screen, white border, the cyan answer grid with the numbers 1..90,
// the Escape hint, the question gauge at the right edge, and the marks of a judged try.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/machine.h"
#include "platform/pointer_targets.h"

namespace kuku {

// Column edges x(i) = 88 + 48 i (i = 0..10) and row edges y(j) = 104 + 32 j (j = 0..9);
// cell (i, j) shows the number 10 j + i + 1.
struct AnswerGrid {
  std::array<int16_t, 11> x{};
  std::array<int16_t, 10> y{};
};

// The grid the board is drawn with: the edges above.
AnswerGrid StandardAnswerGrid();

// The cell that shows a number 1..90.
Rect CellOf(const AnswerGrid& grid, int number);

// The grid's 90 cells as the keys' targets, numbered as they are shown.
PointerTargets AnswerCellTargets(const AnswerGrid& grid);

// The number of a grid cell as three full-width characters: "　　７", "　４２".
std::string BoardNumberText(int n);

// Clears the screen and draws the board; leaves the text colour code 0.
void DrawBoard(Machine& m);
// The empty gauge of n cells, bottom edge at y = 392.
void DrawGauge(Screen& screen, const int16_t& n);

// Three circles around the word of praise; colour 8 erases them.
void DrawCorrectMark(Screen& screen, int colour);
// A triangle around the word of consolation; colour 8 erases it.
void DrawWrongMark(Screen& screen, int colour);

}  // namespace kuku
