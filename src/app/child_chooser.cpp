/*
 * Polls two screens drawn on the text layer until one yields a child's name: a paged grid of
 * buttons, and a field for typing a new name. ChooseChild draws a page, installs the mouse, waits
 * and releases; the choice then returns a name, turns the page or enters AskChildName, whose empty
 * result leads back to the same page. ChooserPage decides what a slot holds and ChooserSlot where
 * it lies. Drawing, key targets and hit tests share ChooserSlot, so they cannot disagree. Each
 * screen installs the mouse after drawing and removes it before handing over.
 */
#include "app/child_chooser.h"

#include <algorithm>
#include <optional>

#include "app/menu_screen.h"
#include "app/screen_texts.h"
#include "names/child_name.h"
#include "platform/mouse.h"
#include "platform/runtime_error.h"
#include "platform/text_format.h"
#include "texts/text_width.h"

namespace kuku {

namespace {

constexpr int kLeftOnly = 2;

constexpr int kPanelColour = 11;
constexpr int kButtonColour = 9;
constexpr int kBackgroundColour = 12;
constexpr int kNameColour = 7;
constexpr int kTodayColour = 6;
constexpr int kTitleColour = 7;
constexpr int kRefusedColour = 2;
constexpr int kFieldColour = 0;

constexpr Rect kPanel{63, 31, 576, 335};
// A button's first text row, by its row of slots: the name's row, today's below it.
constexpr int kFirstButtonRow = 6;
// Two text rows of 16 pixels and a gap: a button is 40 pixels high in a step of 48, which leaves 8
// pixels between buttons.
constexpr int kButtonRowStep = 3;
constexpr int kButtonColumns = 26;  // the text a button holds

constexpr TextBox kTitleBox{1, 4, 80, Align::kCentre};
constexpr TextBox kHintBox{1, 23, 80, Align::kCentre};

// The name's screen.
constexpr TextBox kPromptBox{1, 7, 80, Align::kCentre};
// Matches kField: 152 / 8 + 1 = column 20, and 336 / 8 = 42 columns.
constexpr TextBox kFieldBox{20, 10, 42, Align::kCentre};
constexpr Rect kField{152, 140, 488, 164};
constexpr TextBox kRefusedBox{1, 13, 80, Align::kCentre};
// Each on text row 16, with 12 pixels above and below it.
constexpr Rect kOkButton{168, 228, 304, 268};
constexpr Rect kBackButton{336, 228, 472, 268};
constexpr TextBox kNameHintBox{1, 23, 80, Align::kCentre};

int TextRowOf(int slot) {
  return kFirstButtonRow + kButtonRowStep * (slot / kChooserColumns);
}

// The text box inside a button, on the text row given.
TextBox InButton(const Rect& button, int row) {
  return TextBox{button.left / 8 + 1, row, (button.right - button.left) / 8, Align::kCentre};
}

// The outline must be closed before the Paint: the fill starts at (48, 48), left of the panel's
// edge at 63, and stops at kButtonColour, so it colours the surroundings and leaves the panel
// alone.
void DrawPanel(Machine& m) {
  m.ClearScreen();
  DrawMenuFrame(m.screen);
  m.screen.Box(kPanel.left, kPanel.top, kPanel.right, kPanel.bottom, kButtonColour);
  m.screen.FilledBox(kPanel.left + 1, kPanel.top + 1, kPanel.right - 1, kPanel.bottom - 1,
                     kPanelColour);
  m.screen.Paint(48, 48, kBackgroundColour, kButtonColour);
}

void SetUpChooserMouse(Machine& m, PointerTargets targets) {
  MouseInstall(m);
  MouseSetAcceleration(m, 1);
  MouseSetCursorColour(m, 7);
  MouseSetAutoRepeat(m, 0, 1);
  // The cursor is confined to the panel, which encloses the buttons of both screens.
  MouseSetRange(m, kPanel.left, kPanel.top, kPanel.right, kPanel.bottom);
  MouseSetTargets(m, std::move(targets));
  MouseShowCursor(m, 1);
}

// The press that chose is over before the next screen reads the mouse, so that it never
// answers a question or chooses on the menu.
void ReleaseMouse(Machine& m) {
  // The cursor goes first, then the wait lasts until no button at all is down, and only then is
  // the mouse removed, since the wait still has to read it.
  MouseShowCursor(m, 0);
  while (MouseReadButtons(m) != 0) {
  }
  MouseRemove(m);
}

// Zero facts has a sentence of its own. Otherwise "{1}" in the language's text gives way to the
// number, 12 becoming "12" or "１２"; a text without "{1}" is shown as it stands.
std::string TodayText(const Machine& m, int facts) {
  if (facts == 0) return std::string(Said(m, ChooserText::kTodayDone));
  std::string text(Said(m, ChooserText::kToday));
  const size_t field = text.find("{1}");
  // The number as the language writes numbers on the screen, without a sign's place.
  std::string number = std::to_string(facts);
  if (TextsOf(m.language).numbers == ScreenNumbers::kFullWidth) number = FullWidth(number);
  if (field != std::string::npos) text.replace(field, 3, number);
  return text;
}

void DrawChooser(Machine& m, const std::vector<ChooserChild>& children,
                 const std::vector<int>& page) {
  DrawPanel(m);
  PlaceText(m.text, kTitleBox, kTitleColour, Said(m, ChooserText::kTitle));
  for (size_t slot = 0; slot < page.size(); ++slot) {
    const Rect button = ChooserSlot(static_cast<int>(slot));
    m.screen.FilledBox(button.left, button.top, button.right, button.bottom, kButtonColour);
    const int row = TextRowOf(static_cast<int>(slot));
    // Negative entries are the two special buttons and must be tested before the entry is used as
    // an index into the children.
    if (page[slot] == kAddSlot) {
      PlaceText(m.text, InButton(button, row), kNameColour, Said(m, ChooserText::kAdd));
    } else if (page[slot] == kMoreSlot) {
      PlaceText(m.text, InButton(button, row), kNameColour, Said(m, ChooserText::kMore));
    } else {
      const ChooserChild& child = children[static_cast<size_t>(page[slot])];
      PlaceText(m.text, InButton(button, row), kNameColour, FittedName(child.name, kButtonColumns));
      PlaceText(m.text, InButton(button, row + 1), kTodayColour, TodayText(m, child.today));
    }
  }
  PlaceText(m.text, kHintBox, 7 + kReverse, Said(m, MenuText::kHowToChoose));
}

PointerTargets SlotTargets(size_t slots) {
  PointerTargets targets;
  targets.kind = TargetKind::kChoices;
  targets.columns = kChooserColumns;
  for (size_t slot = 0; slot < slots; ++slot) {
    targets.cells.push_back(ChooserSlot(static_cast<int>(slot)));
  }
  return targets;
}

// Polls until the left button alone is down on one of the rectangles (its index) or a key
// is pressed (-1 - the key). A press elsewhere chooses nothing.
int AwaitChoice(Machine& m, const std::vector<Rect>& rects) {
  for (;;) {
    const int buttons = MouseReadButtons(m);
    const Point p = MouseReadPosition(m);
    if (buttons == kLeftOnly) {
      for (size_t i = 0; i < rects.size(); ++i) {
        if (rects[i].HoldsInside(p)) return static_cast<int>(i);
      }
    }
    if (const int key = m.ReadKey(); key != kNoKey) return -1 - key;
  }
}

void DrawNameScreen(Machine& m, const std::string& typed, bool refused) {
  DrawPanel(m);
  PlaceText(m.text, kPromptBox, kTitleColour, Said(m, ChooserText::kNamePrompt));
  m.screen.FilledBox(kField.left, kField.top, kField.right, kField.bottom, kFieldColour);
  // One column of the 42 is kept for the "_" that marks the typing place, so the name gets at most
  // 41.
  PlaceText(m.text, kFieldBox, kNameColour, FittedName(typed, kFieldBox.width - 1) + "_");
  if (refused) PlaceText(m.text, kRefusedBox, kRefusedColour, Said(m, ChooserText::kNameRefused));
  for (const auto& [button, words] : {std::pair{kOkButton, ChooserText::kNameOk},
                                      std::pair{kBackButton, ChooserText::kNameBack}}) {
    m.screen.FilledBox(button.left, button.top, button.right, button.bottom, kButtonColour);
    // The row follows from the button's top edge: 228 / 16 + 2 = 16.
    PlaceText(m.text, InButton(button, button.top / 16 + 2), kNameColour, Said(m, words));
  }
  PlaceText(m.text, kNameHintBox, 7 + kReverse, Said(m, ChooserText::kNameHint));
}

// Drops the last character typed.
void DropLast(std::string& typed) {
  // Works on decoded characters, because cutting the last byte would leave a broken sequence when
  // a character takes several. An empty name stays empty.
  std::vector<char32_t> characters = DecodeUtf8(typed);
  if (!characters.empty()) characters.pop_back();
  typed = EncodeUtf8(characters);
}

}  // namespace

// Text row r begins at pixel 16 (r - 1), so the button covers its two text rows with 4 pixels to
// spare above and below. Slot 5 is column 1 on text row 12, which gives {336, 172, 544, 212}. The
// width of 208 is kButtonColumns times 8.
Rect ChooserSlot(int slot) {
  const int column = slot % kChooserColumns;
  const int row = TextRowOf(slot);
  const int left = column == 0 ? 96 : 336;
  return Rect{left, 16 * (row - 1) - 4, left + 208, 16 * (row + 1) + 4};
}

// One page holds up to 9 names beside "＋". Beyond that every page also gives a slot to "→",
// leaving 8, and the division rounds up: 10 children take 2 pages and 17 take 3. No children still
// make one page.
int ChooserPages(int children) {
  if (children <= kChooserSlots - 1) return 1;
  constexpr int kPerPage = kChooserSlots - 2;
  return (children + kPerPage - 1) / kPerPage;
}

std::vector<int> ChooserPage(int children, int page) {
  const int pages = ChooserPages(children);
  // Must agree with the page size in ChooserPages, or names would be skipped or pages left empty.
  // With 10 children, page 1 holds {8, 9, kAddSlot, kMoreSlot}.
  const int per_page = pages == 1 ? kChooserSlots - 1 : kChooserSlots - 2;
  std::vector<int> slots;
  for (int i = page * per_page; i < std::min(children, (page + 1) * per_page); ++i) {
    slots.push_back(i);
  }
  slots.push_back(kAddSlot);
  if (pages > 1) slots.push_back(kMoreSlot);
  return slots;
}

std::string FittedName(const std::string& name, int columns) {
  if (TextWidth(name) <= columns) return name;
  const std::string cut = "…";
  std::string fitted;
  // The width starts with that of "…", so the mark still fits after the last character kept. A
  // name exactly `columns` wide has already been returned whole.
  int width = TextWidth(cut);
  for (const char32_t c : DecodeUtf8(name)) {
    if (width + CharWidth(c) > columns) break;
    width += CharWidth(c);
    fitted += EncodeUtf8(c);
  }
  return fitted + cut;
}

std::string ChooseChild(Machine& m, const std::vector<ChooserChild>& children) {
  const int count = static_cast<int>(children.size());
  int page = 0;
  for (;;) {
    const std::vector<int> slots = ChooserPage(count, page);
    DrawChooser(m, children, slots);
    SetUpChooserMouse(m, SlotTargets(slots.size()));
    // On the first name, so that Enter alone chooses it and the arrows go on from there.
    const Rect first = ChooserSlot(0);
    // Comes after the set-up, which installs the mouse and sets its range. The point is (200, 96);
    // with no children, slot 0 is "＋".
    m.mouse.MoveTo((first.left + first.right) / 2, (first.top + first.bottom) / 2);
    std::vector<Rect> rects;
    for (size_t slot = 0; slot < slots.size(); ++slot) {
      rects.push_back(ChooserSlot(static_cast<int>(slot)));
    }
    int chosen = 0;
    // Keys other than Escape come back negative and are dropped here; only a slot's index ends the
    // wait.
    do {
      chosen = AwaitChoice(m, rects);
      if (chosen == -1 - kKeyEscape) {
        MouseShowCursor(m, 0);
        MouseRemove(m);
        throw ProgramEnd{kExitEnded};
      }
    } while (chosen < 0);
    ReleaseMouse(m);
    // The rectangles were built in slot order, so the index chosen also fits `slots`.
    const int held = slots[static_cast<size_t>(chosen)];
    if (held == kMoreSlot) {
      // The last page leads round to the first.
      page = (page + 1) % ChooserPages(count);
    } else if (held == kAddSlot) {
      if (std::optional<std::string> name = AskChildName(m)) return *name;
    } else {
      return children[static_cast<size_t>(held)].name;
    }
  }
}

std::optional<std::string> AskChildName(Machine& m) {
  // The key that chose "＋" stays in the keyboard buffer: it is no part of the name.
  while (m.ReadKey() != kNoKey) {
  }
  std::string typed;
  bool refused = false;
  DrawNameScreen(m, typed, refused);
  // The buttons by mouse or touch; no keys' targets, so that Space and Enter type and confirm.
  SetUpChooserMouse(m, PointerTargets{});
  m.TextInput(true);
  // Switches text input off on every way out of the function, an exception included.
  struct TextOff {
    Machine& m;
    ~TextOff() { m.TextInput(false); }
  } text_off{m};
  for (;;) {
    const int chosen = AwaitChoice(m, {kOkButton, kBackButton});
    const int key = chosen < 0 ? -1 - chosen : kNoKey;
    if (chosen == 1 || key == kKeyEscape) {
      ReleaseMouse(m);
      return std::nullopt;
    }
    if (chosen == 0 || key == kKeyEnter) {
      std::string name, error;
      // A refused name stays in `typed` to be corrected; the name returned is the one the check
      // wrote, not the raw typing.
      if (CheckChildName(typed, name, error)) {
        ReleaseMouse(m);
        return name;
      }
      refused = true;
      // Without this wait, a button still held on OK would be read as a new choice on the next
      // pass, and the name checked and drawn again and again.
      while (MouseReadButtons(m) != 0) {
      }
    } else if (key == kKeyBackspace) {
      DropLast(typed);
      refused = false;
    } else if (key >= kKeySpace && key != 127 &&
               static_cast<int>(DecodeUtf8(typed).size()) < kLongestChildName) {
      // The key is taken as a character code and appended as UTF-8. The limit above counts
      // characters, not bytes, and any edit takes the refusal off the screen.
      typed += EncodeUtf8(static_cast<char32_t>(key));
      refused = false;
    } else {
      // Nothing changed, so the redraw below is skipped.
      continue;
    }
    // The redraw clears the whole screen, so the cursor is taken off before it and put back on top
    // afterwards.
    MouseShowCursor(m, 0);
    DrawNameScreen(m, typed, refused);
    MouseShowCursor(m, 1);
  }
}

}  // namespace kuku
