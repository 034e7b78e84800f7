#include "app/flow.h"

#include <array>

#include "app/menu_screen.h"
#include "app/round.h"
#include "pictures/drill_pictures.h"
#include "pictures/picture.h"
#include "platform/mouse.h"
#include "platform/runtime_error.h"

namespace kuku {

namespace {

constexpr int kLeftOnly = 2;

struct SetEntry {
  int16_t start;
  int16_t count;
};

// Items 1..8 and 10..16: whole tables of the record order (2, 5, 3, 4, 6, 7, 8, 9).
constexpr std::array<SetEntry, kMenuItems + 1> kSetTable = {{
    {0, 0},    // unused
    {1, 9},    // 2
    {19, 9},   // 3
    {28, 9},   // 4
    {10, 9},   // 5
    {37, 9},   // 6
    {46, 9},   // 7
    {55, 9},   // 8
    {64, 9},   // 9
    {0, 0},    // clear the progress
    {1, 18},   // 2 and 5
    {19, 18},  // 3 and 4
    {1, 36},   // 2, 5, 3, 4
    {37, 18},  // 6 and 7
    {55, 18},  // 8 and 9
    {37, 36},  // 6, 7, 8, 9
    {1, 72},   // all
    {1, 72},   // review, narrowed to the mistaken problems
    {0, 0},    // goodbye
}};

constexpr std::string_view kEmptyReview = "これまでに　まちがった　もんだいは　ありません。";

}  // namespace

void RunMenuLoop(Machine& m, ProgramState& s) {
  LoadPicture(m.files, kTimesSignFile, s.times_sign);
  m.random.Seed(static_cast<double>(m.Timer()));
  for (;;) {
    m.ClearScreen();
    SetUpMenuMouse(m);
    s.menu_item = ChooseMenuItem(m);
    SelectSet(m, s.menu_item, s.start, s.count, s.mode);
    if (s.mode == kBackToMenu) continue;
    if (s.mode == kReview) {
      if (!PrepareReview(m, s)) continue;
    } else {
      PreparePractice(m, s);
    }
    s.grid = StandardAnswerGrid();
    s.solved = 0;
    PlaySet(m, s);
  }
}

void SetUpMenuMouse(Machine& m) {
  MouseInstall(m);
  MouseSetAcceleration(m, 1);
  MouseSetCursorColour(m, 7);
  MouseSetAutoRepeat(m, 0, 1);
  MouseSetRange(m, 240, 32, 512, 304);  // the panel of all 18 buttons
  MouseShowCursor(m, 1);
}

int16_t ChooseMenuItem(Machine& m) {
  // A left press outside every button still chooses: the table of 2.
  int16_t item = 1;
  DrawMenuScreen(m);
  int buttons = 0;
  do {
    buttons = MouseReadButtons(m);
    const Point p = MouseReadPosition(m);
    if (buttons == kLeftOnly) {
      const int k = MenuItemAt(p);
      if (k != 0) item = static_cast<int16_t>(k);
    }
  } while (buttons != kLeftOnly);
  MouseShowCursor(m, 0);
  MouseRemove(m);
  return item;
}

int MenuItemAt(Point p) {
  // Strictly inside: the drawn frame lines of a button do not count.
  for (int r = 1; r <= 9; ++r) {
    if (!(32 * r < p.y && p.y < 32 * r + 16)) continue;
    if (240 < p.x && p.x < 352) return r;
    if (400 < p.x && p.x < 512) return r + 9;
  }
  return 0;
}

void SelectSet(Machine& m, int16_t& item, int16_t& start, int16_t& count, int16_t& mode) {
  if (item < 1 || item > kMenuItems) return;
  if (item == kClearItem) {
    ClearProgress(m.files);
    mode = kBackToMenu;
    return;
  }
  if (item == kGoodbyeItem) SayGoodbye(m);
  const SetEntry& entry = kSetTable[static_cast<size_t>(item)];
  start = entry.start;
  count = entry.count;
  mode = item == kReviewItem ? kReview : kPractice;
}

void PreparePractice(Machine& m, ProgramState& s) {
  RecordFile file = m.files.OpenRecords(kProgressFile);
  const int last = s.start + s.count - 1;
  for (int i = s.start; i <= last; ++i) {
    ProblemRecord record = DecodeProblem(file.Read(i));
    // A record missing from the file (a fresh install, a short file) or damaged would ask a
    // question with no answer cell; the finished set writes the built-in one in its place.
    if (!IsValidProblem(record)) record = BuiltInProblem(i);
    // Every set starts with all its problems unsolved, so the draw of a round always ends.
    record.asked = 0;
    s.problems[i] = record;
  }
  file.Close();
}

bool PrepareReview(Machine& m, ProgramState& s) {
  RecordFile file = m.files.OpenRecords(kProgressFile);
  int16_t n = 0;
  for (int i = 1; i <= kProblemCount; ++i) {
    s.problems[i] = DecodeProblem(file.Read(i));
    const ProblemRecord read = s.problems[i];
    // Only problems the drill can ask; a damaged record is left out whatever its count.
    if (read.mistakes >= 1 && IsValidProblem(read)) {
      ++n;
      s.problems[n] = ProblemRecord{read.multiplicand, read.multiplier, 0, read.mistakes};
    }
  }
  file.Close();
  s.start = 1;
  s.count = n;
  m.ClearScreen();
  if (n == 0) {
    PrintAt(m.text, 10, 10, 7, kEmptyReview);
    m.Wait(3);
    return false;
  }
  return true;
}

void SayGoodbye(Machine& m) {
  m.ClearScreen();
  PrintAt(m.text, 30, 10, 6, "またやりましょうね。");
  m.screen.Box(184, 96, 424, 208, 7);
  m.screen.Box(200, 112, 408, 192, 7);
  m.screen.Paint(192, 104, 27, 7);  // the band between the boxes
  m.screen.Paint(210, 120, 13, 7);  // inside the inner box, under the text
  m.Wait(2);
  // Both callers have hidden the cursor and removed the driver already; repeating is harmless.
  MouseShowCursor(m, 0);
  MouseRemove(m);
  m.ClearScreen();
  throw ProgramEnd{kExitEnded};
}

}  // namespace kuku
