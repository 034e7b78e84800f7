#include "app/board.h"

#include <array>

#include "platform/text_format.h"

namespace kuku {

namespace {

constexpr int kColumns = 10;
constexpr int kRows = 9;

constexpr int kBoardColour = 3;
constexpr int kOutlineColour = 7;
constexpr int kBackgroundColour = 8;

// The edges of the answer cells, the same ones the clicks are judged against.
struct Edges {
  std::array<int, kColumns + 1> x{};
  std::array<int, kRows + 1> y{};
};

Edges BoardEdges() {
  Edges edges;
  for (int i = 0; i <= kColumns; ++i) edges.x[i] = 88 + 48 * i;
  for (int j = 0; j <= kRows; ++j) edges.y[j] = 104 + 32 * j;
  return edges;
}

}  // namespace

std::string BoardNumberText(int n) {
  return FullWidth(RightJustify(DecimalText(n), 3));
}

void DrawBoard(Machine& m) {
  const Edges edges = BoardEdges();
  const int left = edges.x.front();
  const int right = edges.x.back();
  const int top = edges.y.front();
  const int bottom = edges.y.back();

  // The program is always in its one screen mode, so selecting it is only the clear.
  m.ClearScreen();

  m.screen.FilledBox(left, top, right, bottom, kBoardColour);
  m.screen.Box(left - 1, top - 1, right, bottom, kOutlineColour);
  m.screen.Box(0, 0, 639, 399, kOutlineColour);
  m.screen.Paint(10, 10, kBackgroundColour, kOutlineColour);

  PrintAt(m.text, 68, 1, 2, "やめるとき");
  PrintAt(m.text, 68, 2, 6, "ＥＳＣキー");

  // Each number text is one cell wide, so a row of ten follows on without gaps, two text
  // rows per grid row, centred in the cells.
  int n = 0;
  for (int k = 0; k < kRows; ++k) {
    m.text.Locate(2 * k + 8, 11);
    m.text.SetColour(0);
    for (int j = 0; j < kColumns; ++j) {
      ++n;
      m.text.PrintUsing("&    &", BoardNumberText(n));
    }
  }
}

void DrawGauge(Screen& screen, const int16_t& n) {
  screen.Box(599, 392, Step{33, -32 * n}, kOutlineColour);
  screen.Paint(600, 391, kBackgroundColour, kOutlineColour);
  // Each divider lies just above the row where an apple's picture begins.
  for (int i = 1; i <= n; ++i) {
    screen.Line(599, 391 - 32 * i, 632, 391 - 32 * i, kOutlineColour);
  }
}

}  // namespace kuku
