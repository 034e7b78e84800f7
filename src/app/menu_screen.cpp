#include "app/menu_screen.h"

#include "app/screen_texts.h"

namespace kuku {

namespace {

// The corner arcs run counter-clockwise between these single-precision angles, each a
// hair short of its quarter turn.
constexpr float kQuarter = 1.570795f;
constexpr float kHalf = 3.14159f;
constexpr float kThreeQuarters = 4.712385f;

constexpr int kFrameColour = 9;
constexpr int kFrameRadius = 48;

constexpr Point kEmblemCentre{104, 168};

CircleOptions Arc(float start, float end) {
  CircleOptions arc;
  arc.start = start;
  arc.end = end;
  return arc;
}

}  // namespace

void DrawMenuFrame(Screen& screen) {
  screen.Line(47, 0, 591, 0, kFrameColour);
  screen.Line(639, 47, 639, 351, kFrameColour);
  screen.Line(591, 399, 47, 399, kFrameColour);
  screen.Line(0, 47, 0, 351, kFrameColour);

  screen.Circle(48, 48, kFrameRadius, kFrameColour, Arc(kQuarter, kHalf));
  screen.Circle(48, 351, kFrameRadius, kFrameColour, Arc(kHalf, kThreeQuarters));
  screen.Circle(591, 351, kFrameRadius, kFrameColour, Arc(kThreeQuarters, 0.0f));
  screen.Circle(591, 48, kFrameRadius, kFrameColour, Arc(0.0f, kQuarter));
}

namespace {

// A dark magenta disc with a red rim; the dark blue ring outside it keeps the background
// fill out of the disc.
void DrawEmblem(Machine& m) {
  m.screen.Circle(kEmblemCentre.x, kEmblemCentre.y, 81, 9);
  m.screen.Circle(kEmblemCentre.x, kEmblemCentre.y, 80, 4);
  m.screen.Paint(kEmblemCentre.x, kEmblemCentre.y, 13, 4);

  PlaceText(m.text, MenuTitleBox(1), 6, Said(m, MenuText::kTitle1));
  PlaceText(m.text, MenuTitleBox(2), 7, Said(m, MenuText::kTitle2));
  PlaceText(m.text, MenuTitleBox(3), 6, Said(m, MenuText::kTitle3));
}

}  // namespace

void DrawMenuScreen(Machine& m) {
  // The program is always in its one screen mode, so selecting it is only the clear.
  m.ClearScreen();

  DrawMenuFrame(m.screen);
  DrawEmblem(m);

  m.screen.Box(207, 15, 545, 321, 9);
  m.screen.FilledBox(208, 16, 544, 320, 11);

  // Everything inside the frame outside the panel and the emblem's ring.
  m.screen.Paint(48, 48, 12, 9);

  // Row by row, the left button before the right one.
  for (int r = 1; r <= 9; ++r) {
    for (const int item : {r, r + 9}) {
      const Rect button = MenuButton(item);
      m.screen.FilledBox(button.left, button.top, button.right, button.bottom, 9);
    }
  }

  // Each label centred in its button, in its column's colour.
  for (int r = 1; r <= 9; ++r) {
    for (const int item : {r, r + 9}) {
      const int colour = item <= 9 ? 2 : 3;
      PlaceText(m.text, MenuLabelBox(item), colour, Said(m, MenuItemText(item)));
    }
  }

  PlaceText(m.text, MenuHowToChooseBox(), 7 + kReverse, Said(m, MenuText::kHowToChoose));
  PlaceText(m.text, MenuHowToPressBox(), 6 + kReverse + kBlink, Said(m, MenuText::kHowToPress));

  m.Wait(3);
}

}  // namespace kuku
