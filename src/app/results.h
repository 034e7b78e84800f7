// The end of a round: the result screen, and the end of a finished set.
#pragma once

#include <cstdint>

#include "app/program_state.h"
#include "platform/machine.h"

namespace kuku {

enum class RoundEnd { kNextRound, kSetFinished };

// Takes the end time, shows the set-complete screen (then finishes the set) or the
// round-result screen for 2 seconds, and says which comes next.
RoundEnd ShowRoundResult(Machine& m, ProgramState& s);
// Seconds a round took, shown as a signed 16-bit number; a round that runs past midnight
// counts the seconds it really took.
int16_t ElapsedSeconds(int32_t start, int32_t end);
// floor(100 * first_try / round_size).
int RoundScore(int first_try, int round_size);
// Three ellipses around the result texts, their bands and inside filled with the colours.
void DrawResultFigure(Screen& screen, int outer, int middle, int inner);
// Marks the set's records unasked, resets the solved counter and, for a practice set, writes
// the set's records to the progress file; for today's practice, adds its mistakes there.
void FinishSet(Machine& m, ProgramState& s);
// Today's practice finished: the mistakes of each of its facts are added to the fact's record
// as the progress file holds it now, and the records from its first fact's to its last's are
// written, as a practice set of them would be.
void SaveTodaysMistakes(Machine& m, const ProgramState& s);

}  // namespace kuku
