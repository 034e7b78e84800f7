#include "support/test_support.h"

#include <fstream>
#include <iterator>
#include <random>

#include "platform/runtime_error.h"
#include "platform/text_format.h"

namespace kuku::testing {

void FakeHost::AwaitTick(const ScreenView&, std::vector<InputEvent>& arrived) {
  if (ticks_ >= stop_tick_) throw ProgramEnd{stop_code_};
  ++ticks_;
  if (on_tick) on_tick(ticks_);
  for (const Scheduled& s : scheduled_) {
    if (s.tick == ticks_) arrived.push_back(s.event);
  }
}

std::string CellsText(const TextLayer& text, int row, int column, int width) {
  std::string out;
  for (int c = column; c < column + width; ++c) {
    const TextCell& cell = text.Cell(row, c);
    if (cell.part == TextCell::Part::kBlank) {
      out += ' ';
    } else if (cell.part != TextCell::Part::kRightHalf) {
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
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<uint8_t> ScratchFolder::Read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ScratchFolder::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace kuku::testing
