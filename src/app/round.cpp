/*
 * Plays a set as rounds of up to ten questions, each ending with a right answer or the third wrong
 * one, until the result screen reports the set finished. A record's asked flag carries the state
 * between rounds: the draw sets it and a wrong answer clears it, so a problem missed at first can
 * be drawn again in a later round. The solved count sets the size of the next round and decides
 * when the set ends. Callers prepare the set, zero solved and fill the answer grid first.
 */
#include "app/round.h"

#include <limits>

#include "app/goodbye.h"
#include "app/practice_log.h"
#include "app/screen_texts.h"
#include "pictures/cursor_text.h"
#include "pictures/drill_pictures.h"
#include "pictures/picture.h"
#include "platform/mouse.h"

namespace kuku {

namespace {

constexpr int kLeftOnly = 2;
constexpr int kTries = 3;

// Spaces over the whole of the word's box.
const std::string kBlankWord(static_cast<size_t>(kWordBox.width), ' ');

constexpr int kMarkColour = 5;
constexpr int kBoardBackground = 8;

void SetUpQuestionMouse(Machine& m, const AnswerGrid& grid) {
  MouseInstall(m);
  SetCursorShape(m, kDiscCursorText, 7, 7);
  MouseSetAcceleration(m, 1);
  MouseSetCursorColour(m, 4);
  MouseSetAutoRepeat(m, 0, 1);
  // The answer grid's outer edge: the cursor cannot leave the grid.
  MouseSetRange(m, grid.x.front(), grid.y.front(), grid.x.back(), grid.y.back());
  MouseSetTargets(m, AnswerCellTargets(grid));
  MouseShowCursor(m, 1);
}

void RightAnswer(Machine& m, ProgramState& s, const ProblemRecord& problem) {
  m.Tone(2000, 2);
  PlaceText(m.text, kWordBox, 7, Said(m, BoardText::kPraise));
  DrawCorrectMark(m.screen, kMarkColour);
  // A right answer after a miss adds no apple and leaves asked at 0, so the problem comes back in
  // a later round.
  if (s.tries_failed == 0) {
    // Solved: the record keeps asked = 1 and is not drawn again in this pass.
    AddApple(m.files, m.screen, s.apples);
    ++s.solved;
    ++s.first_try;
  }
  s.answered_right = 1;
  LogQuestionEnd(m, s, problem, true);
  m.Wait(1);
  PrintAt(m.text, kWordBox.column, kWordBox.row, 0, kBlankWord);
  DrawCorrectMark(m.screen, kBoardBackground);
}

void WrongAnswer(Machine& m, ProgramState& s, ProblemRecord& problem) {
  m.Tone(300, 3);
  PlaceText(m.text, kWordBox, 7, Said(m, BoardText::kConsolation));
  DrawWrongMark(m.screen, kMarkColour);
  // Back among the unsolved problems; the count stops at its largest value.
  problem.asked = 0;
  if (problem.mistakes < std::numeric_limits<int16_t>::max()) ++problem.mistakes;
  ++s.tries_failed;
  // Earlier misses log nothing, so a finished question gets one line, holding its final count of
  // failed tries.
  if (s.tries_failed == kTries) LogQuestionEnd(m, s, problem, false);
  m.Wait(1);
  PrintAt(m.text, kWordBox.column, kWordBox.row, 0, kBlankWord);
  DrawWrongMark(m.screen, kBoardBackground);
}

}  // namespace

void PlaySet(Machine& m, ProgramState& s) {
  s.round = 0;
  while (PlayRound(m, s) == RoundEnd::kNextRound) {
  }
}

RoundEnd PlayRound(Machine& m, ProgramState& s) {
  ++s.round;
  DrawBoard(m);
  m.text.SetColour(7);
  s.round_size = RoundSize(s);
  s.apples = 0;
  PickRoundProblems(s, m.random);
  s.round_start = TimerSeconds(m);
  DrawGauge(m.screen, s.round_size);
  s.first_try = 0;
  for (int k = 1; k <= s.round_size; ++k) {
    s.question = static_cast<int16_t>(k);
    AskQuestion(m, s, k);
  }
  return ShowRoundResult(m, s);
}

int16_t RoundSize(const ProgramState& s) {
  int16_t size = kMaxRoundSize;
  if (s.set.count < kMaxRoundSize) size = s.set.count;
  // With 12 problems and 5 solved, the size so far is 10 and this lowers it to 7, the number still
  // unasked.
  if (s.set.count - s.solved < kMaxRoundSize) size = static_cast<int16_t>(s.set.count - s.solved);
  return size;
}

void PickRoundProblems(ProgramState& s, RandomGenerator& random) {
  for (int k = 1; k <= s.round_size; ++k) {
    int16_t q = 0;
    // Redraws until it hits an unasked record, which is then marked at once so that a round never
    // holds the same problem twice. The loop can end because the round size is at most count minus
    // solved, the number of records unasked when the round begins.
    do {
      q = static_cast<int16_t>(s.set.start + random.NextBelow(s.set.count));
      s.question_order[static_cast<size_t>(k)] = q;
    } while (s.problems[q].asked == 1);
    s.problems[q].asked = 1;
  }
}

Judgement JudgeReading(const AnswerGrid& grid, int product, int buttons, Point p) {
  if (buttons != kLeftOnly) return Judgement::kNone;
  const Rect cell = CellOf(grid, product);
  if (cell.HoldsInside(p)) return Judgement::kRight;
  // A press exactly on the cell's border is neither inside nor outside and falls through to kNone:
  // the reading loop ends, no try is used, and the same question is set up again.
  if (p.x < cell.left || p.x > cell.right || p.y < cell.top || p.y > cell.bottom) {
    return Judgement::kWrong;
  }
  return Judgement::kNone;
}

void AskQuestion(Machine& m, ProgramState& s, int k) {
  s.tries_failed = 0;
  s.question_shown = m.Timer();
  PlaceTextWithNumber(m.text, kQuestionNumberBox, 2, Said(m, BoardText::kQuestionNumber), 4,
                      ScreenNumber(m.language, k));
  do {
    s.answered_right = 0;
    // A reference, so the flag and mistake count changed by a wrong answer land in the table that
    // FinishSet works on.
    ProblemRecord& problem = s.problems[s.question_order[static_cast<size_t>(k)]];
    ShowDigit(m.files, m.screen, problem.multiplicand, 192);
    DrawPicture(m.screen, 240, 40, s.times_sign);
    ShowDigit(m.files, m.screen, problem.multiplier, 288);
    SetUpQuestionMouse(m, s.grid);
    m.Ask({problem.multiplicand, problem.multiplier, k, s.round_size});

    // One try: read until the left button alone is down, wherever it is pressed. Only while
    // it reads does an Escape end the drill; one pressed during the judging's wait would
    // stay in the buffer until some later question.
    int buttons = 0;
    m.OfferEscape(true);
    do {
      buttons = MouseReadButtons(m);
      const Point p = MouseReadPosition(m);
      switch (JudgeReading(s.grid, problem.multiplicand * problem.multiplier, buttons, p)) {
        case Judgement::kRight:
          m.OfferEscape(false);
          RightAnswer(m, s, problem);
          break;
        case Judgement::kWrong:
          m.OfferEscape(false);
          WrongAnswer(m, s, problem);
          break;
        case Judgement::kNone:
          if (m.ReadKey() == kKeyEscape) {
            m.OfferEscape(false);
            MouseShowCursor(m, 0);
            MouseRemove(m);
            // Throws ProgramEnd, so FinishSet is not reached and this set's mistakes are not
            // saved.
            SayGoodbye(m);
          }
          break;
      }
    } while (buttons != kLeftOnly);
    MouseShowCursor(m, 0);
  } while (s.answered_right != 1 && s.tries_failed != kTries);
}

}  // namespace kuku
