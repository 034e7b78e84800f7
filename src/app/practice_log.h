// The drill's practice log: a line for every question that ends, and a line for every round
// result, written at the moment they happen, so that a set left with Escape or a closed window
// keeps the questions already played. The drill never waits on it: a log that cannot be
// written is said once on standard error, and the drill goes on as ever.
#pragma once

#include "platform/machine.h"
#include "records/practice_log_lines.h"
#include "records/problem_table.h"

namespace kuku {

struct ProgramState;

// The running question is over, answered right or with its tries used up.
void LogQuestionEnd(Machine& m, ProgramState& s, const ProblemRecord& problem, bool right);
// The round's result is shown.
void LogRoundResult(Machine& m, ProgramState& s, int points, int seconds);

}  // namespace kuku
