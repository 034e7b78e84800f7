// Drill rounds: up to ten questions drawn from the unsolved problems of the set, each judged
// against the answer grid with up to three tries.
#pragma once

#include <cstdint>

#include "app/board.h"
#include "app/program_state.h"
#include "app/results.h"
#include "platform/machine.h"

namespace kuku {

// Plays the set's rounds until it is finished (then back to the menu). Escape ends the
// program through the closing screen.
void PlaySet(Machine& m, ProgramState& s);

// One round: board, size, draw, start time, gauge, questions, result.
RoundEnd PlayRound(Machine& m, ProgramState& s);
// The smaller of 10 and count - solved.
int16_t RoundSize(const ProgramState& s);
// Fills the question order with round-size records of the set whose asked is not 1, and
// marks them asked.
void PickRoundProblems(ProgramState& s, RandomGenerator& random);
void AskQuestion(Machine& m, ProgramState& s, int k);

// What one mouse reading makes of a question whose answer is `product` (1..90).
enum class Judgement {
  kNone,   // no left press alone, or one exactly on the border of the right cell
  kRight,  // left press strictly inside the right cell
  kWrong,  // left press outside the right cell and off its border
};
Judgement JudgeReading(const AnswerGrid& grid, int product, int buttons, Point p);

}  // namespace kuku
