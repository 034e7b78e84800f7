/*
 * Backs the shared test fixtures with a host that runs on virtual time. Input is queued by tick,
 * and waiting advances a counter, hands over what has come due and ends the run by throwing once
 * the stop tick is reached. Presented frames are kept as text, so a test can search them
 * afterwards by tick and row. The rest reads text cells, builds input events, handles files in a
 * scratch folder and turns a raised run-time error into its number.
 */
#include "support/test_support.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/machine.h"
#include "platform/runtime_error.h"
#include "texts/text_width.h"

namespace kuku::testing {

// The search starts past the events already delivered, so scheduling for a past tick still works:
// At(5) called at tick 9 arrives at tick 10.
void FakeHost::At(uint64_t tick, InputEvent event) {
  // After the input already scheduled for the same tick, so that it arrives in the order given.
  const auto later = std::upper_bound(scheduled_.begin() + static_cast<std::ptrdiff_t>(delivered_),
                                      scheduled_.end(), tick,
                                      [](uint64_t t, const Scheduled& s) { return t < s.tick; });
  scheduled_.insert(later, {tick, event});
}

uint64_t FakeHost::AwaitTicks(const ScreenView&, uint64_t most, std::vector<InputEvent>& arrived) {
  // As a window host does, it wakes now and then even when it could sleep on.
  constexpr uint64_t kLongestStep = 600;
  const size_t before = arrived.size();
  uint64_t passed = 0;
  // At least one tick passes even when `most` is 0, so a call that returns has moved time on.
  const uint64_t longest = one_tick_at_a_time ? 1 : std::clamp<uint64_t>(most, 1, kLongestStep);
  while (passed < longest && arrived.size() == before) {
    if (ticks_ >= stop_tick_) {
      // With the stop at 100, a wait for 10 ticks begun at 95 returns 5, and the next call throws.
      if (passed > 0) break;  // the next call ends the run, at the same tick as ever
      throw ProgramEnd{stop_code_};
    }
    ++ticks_;
    ++passed;
    // Runs before the queue is looked at, so the callback may call At() for this same tick.
    if (on_tick) on_tick(ticks_);
    // Indexing stays valid when on_tick has made the vector grow.
    while (delivered_ < scheduled_.size() && scheduled_[delivered_].tick <= ticks_) {
      arrived.push_back(scheduled_[delivered_++].event);
    }
  }
  return passed;
}

void FakeHost::Present(const ScreenView& view) {
  // The machine's own count is the virtual time, however many ticks a wait passed at once.
  const auto* machine = dynamic_cast<const Machine*>(&view);
  presented.push_back(
      {machine != nullptr ? machine->Ticks() : ticks_, view.BlinkVisible(), view.TextDump()});
}

uint64_t FakeHost::FirstPresentedAt(uint64_t from, int row, const std::string& text,
                                    bool holds) const {
  for (const Presented& frame : presented) {
    if (frame.tick < from) continue;
    size_t begin = 0;
    // Skips row - 1 line ends. A row past the end of the dump counts as empty, so it matches when
    // `holds` is false.
    for (int r = 1; r < row && begin != std::string::npos; ++r) {
      begin = frame.text.find('\n', begin);
      if (begin != std::string::npos) ++begin;
    }
    const std::string line = begin == std::string::npos
                                 ? ""
                                 : frame.text.substr(begin, frame.text.find('\n', begin) - begin);
    if ((line.find(text) != std::string::npos) == holds) return frame.tick;
  }
  return 0;
}

std::string CellsText(const TextLayer& text, int row, int column, int width) {
  std::string out;
  for (int c = column; c < column + width; ++c) {
    const TextCell& cell = text.Cell(row, c);
    if (cell.part == TextCell::Part::kBlank) {
      out += ' ';
    } else if (cell.part != TextCell::Part::kRightHalf) {
      // A double-byte character is written at its left half, so a range that starts on a right
      // half leaves that character out.
      out += EncodeUtf8(cell.ch);
    }
  }
  return out;
}

InputEvent MoveTo(int x, int y) {
  return InputEvent::MoveTo(x, y);
}
InputEvent Down(MouseButton button) {
  return InputEvent::Button(true, button);
}
InputEvent Up(MouseButton button) {
  return InputEvent::Button(false, button);
}
InputEvent Key(int code) {
  return InputEvent::Key(code);
}

ScratchFolder::ScratchFolder() {
  std::random_device seed;
  path_ = std::filesystem::temp_directory_path() /
          ("kuku-test-" + std::to_string(seed()) + "-" + std::to_string(seed()));
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<uint8_t> ScratchFolder::Read(const std::string& name) const {
  // A file that cannot be opened reads as empty.
  std::ifstream in(path_ / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ScratchFolder::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::set<std::string> FolderNames(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Exceptions of other types pass through to the caller.
int ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RuntimeError& error) {
    return error.code();
  }
  return 0;
}

}  // namespace kuku::testing
