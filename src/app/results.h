// The end of a round: the result screen, and the end of a finished set.
#pragma once

#include "app/program_state.h"
#include "app/round.h"
#include "platform/machine.h"

namespace kuku {

RoundEnd ShowRoundResult(Machine& m, ProgramState& s);
// Elapsed seconds of a round, shown as a signed 16-bit number.
int16_t ElapsedSeconds(int32_t start, int32_t end);
// floor(100 * first_try / round_size).
int RoundScore(int first_try, int round_size);
void DrawResultFigure(Screen& screen, int outer, int middle, int inner);
// Marks the set's records unasked, resets the solved counter and, for a practice set, writes
// the set's records to the progress file.
void FinishSet(Machine& m, ProgramState& s);

}  // namespace kuku
