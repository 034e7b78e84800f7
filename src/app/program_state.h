// The one program-wide record of state: everything the drill keeps while it runs.
#pragma once

#include <array>
#include <cstdint>

#include "app/board.h"
#include "pictures/picture.h"
#include "records/problem_table.h"

namespace kuku {

enum SetMode : int16_t {
  kPractice = 0,    // results are saved when the set is finished
  kReview = 1,      // mistaken problems only, never saved
  kBackToMenu = 2,  // nothing to play: show the menu again
  kToday = 3,       // today's practice: its facts' mistakes are added to the progress file
};

inline constexpr int kMaxRoundSize = 10;

// The set being played: records start .. start + count - 1, and what becomes of it.
struct ProblemSet {
  int16_t start = 1;
  int16_t count = 0;
  int16_t mode = kPractice;  // a SetMode
};

struct ProgramState {
  ProblemTable problems;  // records 1..72, the in-memory copy of the progress file
  ProblemTable loaded;    // the practice set's records as its preparation read them

  int16_t menu_item = 1;  // the item last chosen
  ProblemSet set;
  // Today's practice: the record number of each entry 1..count; its entries count only the
  // mistakes made in the set.
  std::array<int16_t, kProblemCount + 1> set_records{};

  int16_t solved = 0;  // problems of the set answered right at the first try
  int16_t round = 0;   // rounds of the set begun, the running one included
  AnswerGrid grid;

  // The running round.
  int16_t round_size = 0;
  std::array<int16_t, kMaxRoundSize + 1> question_order{};  // 1-based record numbers
  int16_t first_try = 0;  // questions of the round answered right at the first try
  int16_t apples = 0;     // on the gauge
  int16_t question = 0;   // the running question, 1..round_size
  int16_t tries_failed = 0;
  int16_t answered_right = 0;  // 1 once the running question is answered right
  int32_t round_start = 0;     // whole seconds since midnight
  float question_shown = 0;    // the timer when the running question was first shown

  bool log_kept = true;  // false once a line of the practice log could not be written

  PictureBuffer times_sign;  // loaded once at start-up
};

}  // namespace kuku
