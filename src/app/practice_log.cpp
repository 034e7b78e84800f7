/*
 * Turns the drill's running state into log lines and appends them, giving up on the log after the
 * first failed write.
 */
#include "app/practice_log.h"

#include <string>

#include "app/program_state.h"
#include "platform/plain_io.h"
#include "records/progress_file.h"

namespace kuku {

namespace {

void Append(Machine& m, ProgramState& s, const std::string& line) {
  if (!s.log_kept) return;
  std::string error;
  if (m.files.AppendLine(kPracticeLogFile, kPracticeLogHeader, line, error, kProgressFile)) return;
  // Later calls now return at the top, so the message appears once.
  s.log_kept = false;
  WriteLine(stderr, "kuku: the practice log is not being kept: " + std::string(kPracticeLogFile) +
                        ": " + error);
}

}  // namespace

void LogQuestionEnd(Machine& m, ProgramState& s, const ProblemRecord& problem, bool right) {
  const LocalTime now = m.Now();
  float seconds = now.seconds - s.question_shown;
  // Shown at 86390 and ended at 5 gives -86385, corrected to 15.
  if (seconds < 0) seconds += kSecondsPerDay;  // the question went on past midnight
  Append(m, s,
         QuestionLogLine(now, s.menu_item, s.round, s.question, problem, s.tries_failed, right,
                         seconds));
}

// Must run before FinishSet zeroes solved, or a completed set would be logged with problems left.
void LogRoundResult(Machine& m, ProgramState& s, int points, int seconds) {
  Append(m, s,
         RoundLogLine(m.Now(), s.menu_item, s.round, points, seconds, s.set.count - s.solved));
}

}  // namespace kuku
