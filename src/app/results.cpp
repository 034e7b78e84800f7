#include "app/results.h"

#include <algorithm>
#include <array>
#include <limits>

#include "app/practice_log.h"
#include "app/screen_texts.h"
#include "platform/mouse.h"
#include "records/progress_file.h"

namespace kuku {

namespace {

constexpr int kOutlineColour = 7;

constexpr int kNumberColour = 7;

// A line of words with its number in the number's colour.
void ShowLine(Machine& m, const TextBox& box, int colour, ResultText words, int n) {
  PlaceTextWithNumber(m.text, box, colour, Said(m, words), kNumberColour,
                      ScreenNumber(m.language, n));
}

void ShowSetComplete(Machine& m, int16_t elapsed) {
  // The fixed 100 is the true score: solved can reach the count only if every question of the last
  // round was right at the first try.
  ShowLine(m, kPointsBox, 6, ResultText::kSetPoints, 100);
  ShowLine(m, kTimeBox, 5, elapsed == 1 ? ResultText::kSetTimeOne : ResultText::kSetTime, elapsed);
  PlaceText(m.text, kLastLineBox, 3, Said(m, ResultText::kSetPraise));
  DrawResultFigure(m.screen, 4, 2, 9);
}

void ShowRoundScore(Machine& m, const ProgramState& s, int16_t elapsed) {
  ShowLine(m, kPointsBox, 6, ResultText::kRoundPoints, RoundScore(s.first_try, s.round_size));
  ShowLine(m, kTimeBox, 3, elapsed == 1 ? ResultText::kRoundTimeOne : ResultText::kRoundTime,
           elapsed);
  const int left = s.set.count - s.solved;
  ShowLine(m, kLastLineBox, 2, left == 1 ? ResultText::kProblemsLeftOne : ResultText::kProblemsLeft,
           left);
  DrawResultFigure(m.screen, 2, 4, 12);
}

}  // namespace

RoundEnd ShowRoundResult(Machine& m, ProgramState& s) {
  const int32_t end = TimerSeconds(m);
  MouseShowCursor(m, 0);
  MouseRemove(m);
  m.ClearScreen();
  const int16_t elapsed = ElapsedSeconds(s.round_start, end);
  LogRoundResult(m, s, RoundScore(s.first_try, s.round_size), elapsed);
  if (s.set.count - s.solved <= 0) {
    ShowSetComplete(m, elapsed);
    // Saved before the praise's wait: a window closed meanwhile keeps the set just praised.
    FinishSet(m, s);
    m.Wait(2);
    return RoundEnd::kSetFinished;
  }
  ShowRoundScore(m, s, elapsed);
  m.Wait(2);
  return RoundEnd::kNextRound;
}

int16_t ElapsedSeconds(int32_t start, int32_t end) {
  // From 86390 to 5 the difference is -86385, and the added day makes it 15. Only one midnight can
  // be made up for.
  int32_t elapsed = end - start;
  if (elapsed < 0) elapsed += kSecondsPerDay;  // the clock went past midnight
  return static_cast<int16_t>(elapsed);
}

int RoundScore(int first_try, int round_size) {
  // Multiplied first because the integer division drops the fraction: 2 of 3 gives 66. The round
  // size must not be 0.
  return 100 * first_try / round_size;
}

void DrawResultFigure(Screen& screen, int outer, int middle, int inner) {
  CircleOptions flat;
  flat.aspect = 0.3f;
  for (const int radius : {256, 280, 304}) {
    screen.Circle(304, 168, static_cast<float>(radius), kOutlineColour, flat);
  }
  // The outlines must be closed before the paint runs up to them. On this row their left edges are
  // at x = 0, 24 and 48, so the three seeds fall in the outer band, the middle band and the
  // inside.
  screen.Paint(10, 168, outer, kOutlineColour);
  screen.Paint(46, 168, middle, kOutlineColour);
  screen.Paint(100, 168, inner, kOutlineColour);
}

void FinishSet(Machine& m, ProgramState& s) {
  const int last = s.set.start + s.set.count - 1;
  for (int i = s.set.start; i <= last; ++i) s.problems[i].asked = 0;
  s.solved = 0;
  if (s.set.mode == kToday) {
    SaveTodaysMistakes(m, s);
    return;
  }
  if (s.set.mode != kPractice) return;  // a review's entries are compacted copies: never saved
  SaveSetProgress(m.files, s.loaded, s.problems, s.set.start, last);
}

void SaveTodaysMistakes(Machine& m, const ProgramState& s) {
  std::array<int, kProblemCount + 1> added{};
  int first = kProblemCount + 1;
  int last = 0;
  for (int i = 1; i <= s.set.count; ++i) {
    const int record = s.set_records[static_cast<size_t>(i)];
    added[static_cast<size_t>(record)] += std::max<int>(0, s.problems[i].mistakes);
    first = std::min(first, record);
    last = std::max(last, record);
  }
  if (last == 0) return;
  // Read and written in one use of the file, so that nothing stored meanwhile is lost. The
  // records between the set's first and last are written as a practice set of them would be.
  RecordFile file = m.files.OpenRecords(kProgressFile);
  for (int r = first; r <= last; ++r) {
    ProblemRecord saved = PracticeStart(DecodeProblem(file.Read(r)), r);
    saved.mistakes = static_cast<int16_t>(std::min<int>(
        saved.mistakes + added[static_cast<size_t>(r)], std::numeric_limits<int16_t>::max()));
    file.Write(r, EncodeProblem(saved));
  }
  file.Close();
}

}  // namespace kuku
