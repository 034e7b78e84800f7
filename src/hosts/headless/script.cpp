#include "hosts/headless/script.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "hosts/headless/script_numbers.h"

namespace kuku {

namespace {

constexpr std::string_view kSpace = " \t\r\f\v";
// Some editors begin a UTF-8 file with it; it is no part of the first line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// A message shows this much of a word that is wrong, at most.
constexpr size_t kExcerptBytes = 40;
// Longer than any path the system takes.
constexpr size_t kLongestFileName = 4096;
// A click holds the button down this long, and the next command waits as long again.
constexpr int64_t kClickNanos = kNanosPerSecond / 10;

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  while (true) {
    const size_t start = text.find_first_not_of(kSpace);
    if (start == std::string_view::npos) break;
    text.remove_prefix(start);
    const size_t end = std::min(text.find_first_of(kSpace), text.size());
    words.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
  return words;
}

// A short piece of a wrong word for a message: cut on a character boundary, with control
// bytes shown as '?', so that no message grows with its input or writes raw bytes.
std::string Excerpt(std::string_view word) {
  std::string_view piece = word.substr(0, kExcerptBytes);
  if (piece.size() < word.size()) {
    // Not in the middle of a UTF-8 character: drop continuation bytes, then its lead byte.
    while (!piece.empty() && (static_cast<unsigned char>(word[piece.size()]) & 0xC0) == 0x80) {
      piece.remove_suffix(1);
    }
  }
  std::string shown;
  for (const char c : piece)
    shown.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c);
  if (piece.size() < word.size()) shown += "...";
  return shown;
}

// The keys a script names, as the hosts pass them: the words of the table of named keys.
struct KeyWord {
  std::string_view word;
  int code;
};
#define KUKU_KEY_WORD(name, code, word, browser, repeats) {word, code},
constexpr KeyWord kKeyWords[] = {KUKU_NAMED_KEYS(KUKU_KEY_WORD)};
#undef KUKU_KEY_WORD

bool ParseKeyName(std::string_view word, int& code) {
  for (const KeyWord& key : kKeyWords) {
    if (!key.word.empty() && word == key.word) {
      code = key.code;
      return true;
    }
  }
  return false;
}

}  // namespace

std::string ScriptKeyWords() {
  std::string list;
  for (const KeyWord& key : kKeyWords) {
    if (key.word.empty()) continue;
    if (!list.empty()) list += ", ";
    list += key.word;
  }
  return list;
}

namespace {

bool ParseButton(std::string_view word, MouseButton& button) {
  if (word == "left") {
    button = MouseButton::kLeft;
  } else if (word == "right") {
    button = MouseButton::kRight;
  } else {
    return false;
  }
  return true;
}

// Builds the script line by line, keeping the running time.
class ScriptBuilder {
 public:
  explicit ScriptBuilder(Script& script) : script_(script) { script_ = Script{}; }

  // Returns an empty text when the line is a command, else what is wrong with it.
  std::string AddLine(std::string_view line, int number) {
    line_ = number;
    const std::vector<std::string_view> words = Words(line);
    const std::string_view command = words.front();
    const size_t arguments = words.size() - 1;
    if (command == "wait") {
      int64_t nanos = 0;
      if (arguments != 1 || !ParseSeconds(words[1], nanos)) {
        return "wait needs one number of seconds, 0 or more: 'wait 1.5'";
      }
      return Advance(nanos);
    }
    if (command == "move" || command == "click") {
      int x = 0;
      int y = 0;
      if (arguments != 2 || !ParseCoordinate(words[1], x) || !ParseCoordinate(words[2], y)) {
        return std::string(command) + " needs two whole numbers X Y: '" + std::string(command) +
               " 320 200'";
      }
      AddInput(InputEvent::MoveTo(x, y));
      if (command == "move") return {};
      AddInput(InputEvent::Button(true, MouseButton::kLeft));
      if (std::string wrong = Advance(kClickNanos); !wrong.empty()) return wrong;
      AddInput(InputEvent::Button(false, MouseButton::kLeft));
      return Advance(kClickNanos);
    }
    if (command == "motion") {
      int dx = 0;
      int dy = 0;
      if (arguments != 2 || !ParseCoordinate(words[1], dx) || !ParseCoordinate(words[2], dy)) {
        return "motion needs two whole numbers of counts DX DY: 'motion 10 -4'";
      }
      AddInput(InputEvent::Motion(dx, dy));
      return {};
    }
    if (command == "down" || command == "up") {
      MouseButton button;
      if (arguments != 1 || !ParseButton(words[1], button)) {
        return std::string(command) + " needs 'left' or 'right'";
      }
      AddInput(InputEvent::Button(command == "down", button));
      return {};
    }
    if (command == "key") {
      int code = 0;
      if (arguments == 1 && ParseKeyName(words[1], code)) {
        AddInput(InputEvent::Key(code));
        return {};
      }
      if (arguments == 1 && words[1].size() == 1 && words[1][0] > ' ' && words[1][0] < 0x7f) {
        AddInput(InputEvent::Key(words[1][0]));
        return {};
      }
      return "key needs one printable character or a key's name: " + ScriptKeyWords();
    }
    if (command == "snap" || command == "text") {
      // The file name is the rest of the line, so it may hold spaces.
      const std::string_view file = Trim(Trim(line).substr(command.size()));
      if (file.empty()) return std::string(command) + " needs a file name";
      // The system's calls end a name at a NUL: a name holding one would write another file.
      if (file.find('\0') != std::string_view::npos) {
        return std::string(command) + " needs a file name without a NUL byte";
      }
      if (file.size() > kLongestFileName) {
        return std::string(command) + " needs a file name of at most " +
               std::to_string(kLongestFileName) + " bytes";
      }
      ScriptCommand written;
      written.kind = command == "snap" ? ScriptCommand::Kind::kSnap : ScriptCommand::Kind::kText;
      written.file = std::string(file);
      Add(std::move(written));
      return {};
    }
    return "unknown command '" + Excerpt(command) + "'";
  }

 private:
  std::string Advance(int64_t nanos) {
    if (nanos > kMaxScriptSeconds * kNanosPerSecond - now_) {
      return "the script runs longer than " + std::to_string(kMaxScriptSeconds) + " seconds";
    }
    now_ += nanos;
    script_.end_tick = std::max(script_.end_tick, TicksToReach(now_));
    return {};
  }

  void AddInput(const InputEvent& event) {
    ScriptCommand command;
    command.input = event;
    Add(std::move(command));
  }

  void Add(ScriptCommand command) {
    command.tick = std::max<uint64_t>(1, TicksToReach(now_));
    command.line = line_;
    script_.end_tick = std::max(script_.end_tick, command.tick);
    script_.commands.push_back(std::move(command));
  }

  Script& script_;
  int64_t now_ = 0;
  int line_ = 0;
};

}  // namespace

bool ParseScript(std::string_view text, std::string_view name, Script& script, std::string& error) {
  ScriptBuilder builder(script);
  script.name = std::string(name);
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  int number = 0;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    ++number;
    if (line.empty() || line.front() == '#') continue;
    if (std::string wrong = builder.AddLine(line, number); !wrong.empty()) {
      error = std::string(name) + ":" + std::to_string(number) + ": " + wrong;
      script = Script{};
      return false;
    }
  }
  return true;
}

bool ReadScript(const std::filesystem::path& path, Script& script, std::string& error) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    error = path.string() + ": cannot read the script: it is a folder";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path.string() + ": cannot read the script: " + std::strerror(errno);
    return false;
  }
  // One byte more than a script may have tells a longer one, whatever the file: /dev/zero
  // too has an end here.
  std::string text(kLargestScript + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) {
    error = path.string() + ": cannot read the script";
    return false;
  }
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kLargestScript) {
    error = path.string() + ": the script is longer than " + std::to_string(kLargestScript) +
            " bytes, more than any session needs";
    return false;
  }
  return ParseScript(text, path.string(), script, error);
}

}  // namespace kuku
