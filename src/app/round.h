// Drill rounds: up to ten questions drawn from the unsolved problems of the set, each judged
// against the answer grid with up to three tries.
#pragma once

#include <cstdint>
#include <string>

#include "app/program_state.h"
#include "platform/machine.h"

namespace kuku {

enum class RoundEnd { kNextRound, kSetFinished };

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

// The answer grid's edges: x(i) = 88 + 48 i, y(j) = 104 + 32 j.
AnswerGrid StandardAnswerGrid();

// The timer in whole seconds since midnight, an exact half to the even second.
int32_t TimerSeconds(const Machine& m);

// Three circles around the word of praise; colour 8 erases them.
void DrawCorrectMark(Screen& screen, int colour);
// A triangle around the word of consolation; colour 8 erases it.
void DrawWrongMark(Screen& screen, int colour);

// The decimal text of a 16-bit number with its sign position, in full-width characters.
std::string NumberText(int n);

}  // namespace kuku
