#include "app/flow.h"

#include <array>

#include "app/goodbye.h"
#include "app/round.h"
#include "app/screen_texts.h"
#include "pictures/drill_pictures.h"
#include "pictures/picture.h"
#include "platform/mouse.h"
#include "platform/runtime_error.h"
#include "practice/todays_files.h"
#include "records/practice_log_lines.h"
#include "records/progress_file.h"

namespace kuku {

namespace {

constexpr int kLeftOnly = 2;

}  // namespace

void RunMenuLoop(Machine& m, ProgramState& s, bool today_first) {
  LoadPicture(m.files, kTimesSignFile, s.times_sign);
  m.random.Seed(static_cast<double>(m.Timer()));
  if (today_first) PlayToday(m, s);
  for (;;) {
    m.ClearScreen();
    SetUpMenuMouse(m);
    s.menu_item = ChooseMenuItem(m);
    if (s.menu_item == kTodayItem) {
      PlayToday(m, s);
      continue;
    }
    SelectSet(m, s.menu_item, s.set.start, s.set.count, s.set.mode);
    if (s.set.mode == kBackToMenu) continue;
    if (s.set.mode == kReview) {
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
  const Rect panel = MenuButtonPanel();
  MouseSetRange(m, panel.left, panel.top, panel.right, panel.bottom);
  MouseSetTargets(m, MenuButtonTargets());
  MouseShowCursor(m, 1);
}

int16_t ChooseMenuItem(Machine& m) {
  // A left press outside every button still chooses: the table of 2.
  int16_t item = 1;
  // An ask for today's practice counts from this menu on: one left over from before it was
  // meant for no menu.
  m.TakeTodayAsked();
  DrawMenuScreen(m);
  int buttons = 0;
  do {
    buttons = MouseReadButtons(m);
    const Point p = MouseReadPosition(m);
    if (buttons == kLeftOnly) {
      const int k = MenuItemAt(p);
      if (k != 0) item = static_cast<int16_t>(k);
    } else if (m.TakeTodayAsked()) {
      item = kTodayItem;
      break;
    }
  } while (buttons != kLeftOnly);
  MouseShowCursor(m, 0);
  MouseRemove(m);
  return item;
}

void SelectSet(Machine& m, int16_t& item, int16_t& start, int16_t& count, int16_t& mode) {
  if (item < 1 || item > kMenuItems) return;
  if (item == kClearItem) {
    ClearProgress(m.files);
    mode = kBackToMenu;
    return;
  }
  if (item == kGoodbyeItem) SayGoodbye(m);
  const MenuSet& set = MenuSetOf(item);
  start = set.start;
  count = set.count;
  mode = set.action == ItemAction::kReview ? kReview : kPractice;
}

void PreparePractice(Machine& m, ProgramState& s) {
  const int last = s.set.start + s.set.count - 1;
  ReadProgress(m.files, s.set.start, last, s.problems);
  // Kept for the save, which adds this set's mistakes to what the file holds by then.
  s.loaded = s.problems;
  // A record missing from the file (a fresh install, a short file) or damaged would ask a
  // question with no answer cell; the finished set writes the built-in one in its place.
  // Every set starts with all its problems unsolved, so the draw of a round always ends.
  for (int i = s.set.start; i <= last; ++i) s.problems[i] = PracticeStart(s.problems[i], i);
}

bool PrepareReview(Machine& m, ProgramState& s) {
  ReadProgress(m.files, 1, kProblemCount, s.problems);
  int16_t n = 0;
  for (int i = 1; i <= kProblemCount; ++i) {
    const ProblemRecord read = s.problems[i];
    // Only problems the drill can ask; a damaged record is left out whatever its count.
    if (read.mistakes >= 1 && IsValidProblem(read)) {
      ++n;
      s.problems[n] = ProblemRecord{read.multiplicand, read.multiplier, 0, read.mistakes};
    }
  }
  s.set.start = 1;
  s.set.count = n;
  m.ClearScreen();
  if (n == 0) {
    PlaceText(m.text, kEmptyReviewBox, 7, Said(m, NoticeText::kEmptyReview));
    m.Wait(3);
    return false;
  }
  return true;
}

void PlayToday(Machine& m, ProgramState& s) {
  if (!PrepareToday(m, s)) return;
  s.grid = StandardAnswerGrid();
  s.solved = 0;
  PlaySet(m, s);
}

bool PrepareToday(Machine& m, ProgramState& s) {
  const TodaysPractice today = ReadTodaysPractice(m.files, m.Now().date);
  s.menu_item = kTodayItem;
  int16_t n = 0;
  for (const TodaysFact& fact : today.facts) {
    ++n;
    s.problems[n] = ProblemRecord{static_cast<int16_t>(fact.multiplicand),
                                  static_cast<int16_t>(fact.multiplier), 0, 0};
    s.set_records[static_cast<size_t>(n)] = static_cast<int16_t>(fact.record);
  }
  s.set.start = 1;
  s.set.count = n;
  s.set.mode = kToday;
  m.ClearScreen();
  if (n == 0) {
    PlaceText(m.text, kEmptyReviewBox, 7, Said(m, NoticeText::kEmptyToday));
    m.Wait(3);
    return false;
  }
  return true;
}

}  // namespace kuku
