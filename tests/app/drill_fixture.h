// Shared by the drill's tests: the picture files in a scratch folder, progress files built
// record by record, and a child who plays the drill through the mouse and the keyboard.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/board.h"
#include "app/flow.h"
#include "app/program_state.h"
#include "platform/machine.h"
#include "platform/runtime_error.h"
#include "platform/text_format.h"
#include "records/problem_table.h"
#include "records/progress_file.h"
#include "support/test_support.h"

namespace kuku::drill_test {

using testing::CellsText;
using testing::FakeHost;
using testing::ScratchFolder;

inline const std::array<std::string, 11>& PictureNames() {
  static const std::array<std::string, 11> names = {
      "kake.gra",  "kazu1.gra", "kazu2.gra", "kazu3.gra", "kazu4.gra", "kazu5.gra",
      "kazu6.gra", "kazu7.gra", "kazu8.gra", "kazu9.gra", "ringo.gra"};
  return names;
}

// The build's pictures, as the program ships them.
inline void InstallPictures(const ScratchFolder& folder) {
  const std::filesystem::path built = KUKU_TEST_PICTURES;
  for (const std::string& name : PictureNames()) {
    std::filesystem::copy_file(built / name, folder.path() / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

// Solid 16 x 16 pictures in one colour each, so that a pixel on the screen tells which file
// was drawn there: kake.gra 1, kazu1.gra to kazu9.gra 2 to 7 and 9 to 11, ringo.gra 12.
// None is 8, the board's grey.
inline constexpr int kSignColour = 1;
inline constexpr std::array<int, 10> kDigitColour = {-1, 2, 3, 4, 5, 6, 7, 9, 10, 11};
inline constexpr int kAppleColour = 12;
inline constexpr int kPictureSide = 16;

inline std::vector<uint8_t> SolidPicture(int colour) {
  constexpr int kBlock = 4 + 4 * (kPictureSide / 8) * kPictureSide;
  std::vector<uint8_t> bytes = {
      0xFD, 0, 0, 0, 0, kBlock & 0xFF, kBlock >> 8, kPictureSide, 0, kPictureSide, 0};
  for (int row = 0; row < kPictureSide; ++row) {
    for (int plane = 0; plane < 4; ++plane) {
      const uint8_t bits = (colour >> plane) & 1 ? 0xFF : 0x00;
      bytes.push_back(bits);
      bytes.push_back(bits);
    }
  }
  return bytes;
}

// Replaces whatever pictures the folder holds by the solid ones.
inline void InstallSolidPictures(const ScratchFolder& folder) {
  folder.Write("kake.gra", SolidPicture(kSignColour));
  for (int digit = 1; digit <= 9; ++digit) {
    folder.Write("kazu" + std::to_string(digit) + ".gra",
                 SolidPicture(kDigitColour[static_cast<size_t>(digit)]));
  }
  folder.Write("ringo.gra", SolidPicture(kAppleColour));
}

// The progress file's bytes for these records, record 1 first.
inline std::vector<uint8_t> FileBytes(const std::vector<ProblemRecord>& records) {
  std::vector<uint8_t> bytes;
  for (const ProblemRecord& record : records) {
    const RecordFile::Record encoded = EncodeProblem(record);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  return bytes;
}

inline std::vector<ProblemRecord> BuiltInRecords(int first = 1, int last = kProblemCount) {
  std::vector<ProblemRecord> records;
  for (int i = first; i <= last; ++i) records.push_back(BuiltInProblem(i));
  return records;
}

// Every problem's mistakes set to the same count.
inline std::vector<ProblemRecord> WithMistakes(std::vector<ProblemRecord> records,
                                               int16_t mistakes) {
  for (ProblemRecord& record : records) record.mistakes = mistakes;
  return records;
}

// Record n (1-based) of a file's bytes; missing bytes read as 0.
inline ProblemRecord RecordOf(const std::vector<uint8_t>& bytes, int n) {
  RecordFile::Record record{};
  for (size_t i = 0; i < record.size(); ++i) {
    const size_t at = static_cast<size_t>(n - 1) * 8 + i;
    if (at < bytes.size()) record[i] = bytes[at];
  }
  return DecodeProblem(record);
}

// Row r (1-based) of the text layer's dump.
inline std::string TextRow(const TextLayer& text, int row) {
  const std::string dump = text.TextDump();
  size_t begin = 0;
  for (int r = 1; r < row; ++r) begin = dump.find('\n', begin) + 1;
  return dump.substr(begin, dump.find('\n', begin) - begin);
}

// The centre of the answer cell of a number 1..90.
inline Point CellCentre(int n) {
  const Rect cell = CellOf(StandardAnswerGrid(), n);
  return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
}

// What the child does at a try.
enum class Move {
  kRight,   // a left click in the middle of the right cell
  kWrong,   // a left click in the middle of the next cell
  kBorder,  // a left click on the left border of the right cell
  kEscape,  // the Escape key
};

// The question the child is looking at.
struct Moment {
  int round = 0;  // 1 for the first round of the run
  int question = 0;
  int tries_failed = 0;
  int presses = 0;  // the child's presses on this question before this one
  int record = 0;
  ProblemRecord problem;
};

// The whole screen at one moment.
struct Look {
  Screen screen;
  TextLayer text;
};

// One judged press and what the child saw on the board right after it.
struct Seen {
  Moment moment;
  std::string word;    // the eight columns at column 45, row 4
  int circle_pixel;    // on the outer circle of the praise mark
  int triangle_pixel;  // on the base of the consolation mark
  // With Child::keep_looks: the screen the child answered on, and the screen right after.
  std::shared_ptr<const Look> asked;
  std::shared_ptr<const Look> answered;
};

// Plays through the mouse: it presses only while the program polls the buttons, at the
// menu the items of its list in turn, at a question what `answer` says; it lets the button
// go at the next tick. The item kTodayItem is the host's ask for today's practice.
class Child {
 public:
  Child(FakeHost& host, Machine& m, const ProgramState* s) : host_(host), m_(m), s_(s) {
    host_.on_tick = [this](uint64_t tick) { OnTick(tick); };
  }

  std::deque<int> menu_items;
  std::function<Move(const Moment&)> answer = [](const Moment&) { return Move::kRight; };

  // Keep whole screens in `seen` (costly: for a few questions only).
  bool keep_looks = false;

  std::vector<Seen> seen;
  std::vector<std::vector<int>> rounds;  // the records asked, round by round
  // Called at every tick, for looking at the screen.
  std::function<void(uint64_t)> watch;

 private:
  void OnTick(uint64_t tick) {
    if (watch) watch(tick);
    if (!m_.mouse.Running()) in_round_ = false;
    if (holding_) {
      if (pending_) {
        seen.push_back(Seen{*pending_, CellsText(m_.text, 4, 45, 8), m_.screen.At(428, 56),
                            m_.screen.At(370, 72), asked_, nullptr});
        if (keep_looks)
          seen.back().answered = std::make_shared<const Look>(Look{m_.screen, m_.text});
        pending_.reset();
        asked_.reset();
      }
      host_.At(tick, testing::Up());
      holding_ = false;
      return;
    }
    if (!m_.mouse.ButtonsReadThisTick() || !m_.mouse.CursorShown()) return;
    if (m_.mouse.CursorColour() == 7) {
      if (menu_items.empty()) return;
      const int item = menu_items.front();
      menu_items.pop_front();
      // Today's practice is asked for beside the picture, as a page's ▶ does.
      if (item == kTodayItem) {
        host_.At(tick, InputEvent::Today());
        return;
      }
      const int r = item <= 9 ? item : item - 9;
      Press(tick, {item <= 9 ? 296 : 456, 32 * r + 8});
      return;
    }
    if (s_ == nullptr) return;
    if (!in_round_) {
      in_round_ = true;
      ++round_;
      rounds.emplace_back();
    }
    Moment moment;
    moment.round = round_;
    moment.question = s_->question;
    moment.tries_failed = s_->tries_failed;
    moment.record = s_->question_order[static_cast<size_t>(s_->question)];
    moment.problem = s_->problems[moment.record];
    if (rounds.back().size() < static_cast<size_t>(moment.question)) {
      rounds.back().push_back(moment.record);
      presses_ = 0;
    }
    moment.presses = presses_++;
    if (keep_looks) asked_ = std::make_shared<const Look>(Look{m_.screen, m_.text});
    const int n = moment.problem.multiplicand * moment.problem.multiplier;
    switch (answer(moment)) {
      case Move::kRight:
        Press(tick, CellCentre(n));
        break;
      case Move::kWrong:
        Press(tick, CellCentre(n % 90 + 1));
        break;
      case Move::kBorder:
        Press(tick, {CellOf(StandardAnswerGrid(), n).left, CellCentre(n).y});
        break;
      case Move::kEscape:
        host_.At(tick, testing::Key(kKeyEscape));
        return;
    }
    pending_ = moment;
  }

  void Press(uint64_t tick, Point p) {
    host_.At(tick, testing::MoveTo(p.x, p.y));
    host_.At(tick, testing::Down());
    holding_ = true;
  }

  FakeHost& host_;
  Machine& m_;
  const ProgramState* s_;
  bool holding_ = false;
  bool in_round_ = false;
  int round_ = 0;
  int presses_ = 0;
  std::optional<Moment> pending_;
  std::shared_ptr<const Look> asked_;
};

// A machine in a scratch folder with the pictures, and a child to play on it.
class DrillRun : public ::testing::Test {
 protected:
  void SetUp() override { InstallPictures(folder); }

  // The menu loop until the program ends, which shows its last frame: the exit code it
  // ends with (the loop itself never returns; a run still going after 200000 ticks ends
  // with 99).
  int Run() {
    host.StopAfter(200000);
    try {
      RunMenuLoop(m, s);
    } catch (const ProgramEnd& end) {
      m.End(end.exit_code);
      return end.exit_code;
    }
  }

  std::vector<uint8_t> Progress() const { return folder.Read(std::string(kProgressFile)); }
  bool ProgressExists() const { return std::filesystem::exists(folder.path() / kProgressFile); }
  void WriteProgress(const std::vector<uint8_t>& bytes) const {
    folder.Write(std::string(kProgressFile), bytes);
  }

  FakeHost host;
  ScratchFolder folder;
  Machine m{host, folder.path()};
  ProgramState s;
  Child child{host, m, &s};
};

}  // namespace kuku::drill_test
