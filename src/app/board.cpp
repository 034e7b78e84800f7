#include "app/board.h"

#include "app/screen_texts.h"
#include "pictures/drill_pictures.h"
#include "platform/text_format.h"

namespace kuku {

namespace {

constexpr int kBoardColour = 3;
constexpr int kOutlineColour = 7;
constexpr int kBackgroundColour = 8;

}  // namespace

AnswerGrid StandardAnswerGrid() {
  AnswerGrid grid;
  for (size_t i = 0; i < grid.x.size(); ++i) grid.x[i] = static_cast<int16_t>(88 + 48 * i);
  for (size_t j = 0; j < grid.y.size(); ++j) grid.y[j] = static_cast<int16_t>(104 + 32 * j);
  return grid;
}

Rect CellOf(const AnswerGrid& grid, int number) {
  const auto i = static_cast<size_t>((number - 1) % 10);
  const auto j = static_cast<size_t>((number - 1) / 10);
  return {grid.x[i], grid.y[j], grid.x[i + 1], grid.y[j + 1]};
}

PointerTargets AnswerCellTargets(const AnswerGrid& grid) {
  PointerTargets targets;
  targets.kind = TargetKind::kAnswers;
  targets.columns = static_cast<int>(grid.x.size()) - 1;
  targets.numbered = true;
  const int count = targets.columns * (static_cast<int>(grid.y.size()) - 1);
  for (int n = 1; n <= count; ++n) targets.cells.push_back(CellOf(grid, n));
  return targets;
}

std::string BoardNumberText(int n) {
  return FullWidth(RightJustify(DecimalText(n), 3));
}

void DrawBoard(Machine& m) {
  const AnswerGrid grid = StandardAnswerGrid();
  const int left = grid.x.front();
  const int right = grid.x.back();
  const int top = grid.y.front();
  const int bottom = grid.y.back();

  // The program is always in its one screen mode, so selecting it is only the clear.
  m.ClearScreen();

  m.screen.FilledBox(left, top, right, bottom, kBoardColour);
  m.screen.Box(left - 1, top - 1, right, bottom, kOutlineColour);
  m.screen.Box(0, 0, 639, 399, kOutlineColour);
  m.screen.Paint(10, 10, kBackgroundColour, kOutlineColour);

  PlaceText(m.text, kStopLine1Box, 2, Said(m, BoardText::kStopLine1));
  PlaceText(m.text, kStopLine2Box, 6, Said(m, BoardText::kStopLine2));

  // Each number text is one cell wide, so a row of ten follows on without gaps, two text
  // rows per grid row, centred in the cells.
  const int rows = static_cast<int>(grid.y.size()) - 1;
  const int columns = static_cast<int>(grid.x.size()) - 1;
  int n = 0;
  for (int k = 0; k < rows; ++k) {
    m.text.Locate(2 * k + 8, 11);
    m.text.SetColour(0);
    for (int j = 0; j < columns; ++j) {
      ++n;
      m.text.PrintUsing("&    &", BoardNumberText(n));
    }
  }
}

void DrawGauge(Screen& screen, const int16_t& n) {
  // The frame lies around the apples' cells: one pixel to the left, on the bottom edge.
  const int left = kGaugeLeft - 1;
  const int right = kGaugeLeft + kGaugeCell;
  screen.Box(left, kGaugeBottom, Step{right - left, -kGaugeCell * n}, kOutlineColour);
  screen.Paint(kGaugeLeft, kGaugeBottom - 1, kBackgroundColour, kOutlineColour);
  // Each divider lies just above the row where an apple's picture begins.
  for (int i = 1; i <= n; ++i) {
    const int y = kGaugeBottom - kGaugeCell * i - 1;
    screen.Line(left, y, right, y, kOutlineColour);
  }
}

void DrawCorrectMark(Screen& screen, int colour) {
  // Centred on the middle of the word of praise.
  for (const int radius : {16, 30, 44}) screen.Circle(384, 56, static_cast<float>(radius), colour);
}

void DrawWrongMark(Screen& screen, int colour) {
  screen.Line(384, 24, 416, 72, colour);
  screen.LineTo(352, 72, colour);
  screen.LineTo(384, 24, colour);
}

}  // namespace kuku
