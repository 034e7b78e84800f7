// Scripts: which lines are commands, what they become, and when they apply.
#include "hosts/headless/script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/parsed_script.h"
#include "support/test_support.h"

namespace kuku {
namespace {

using Kind = InputEvent::Kind;

// Serves the tests whose text is meant to be valid. Tests of refused input call ParseScript or
// ReadScript themselves, because they need the returned false and the error text.
Script Parse(const std::string& text) {
  return testing::ParsedScript(text);
}

// Puts each command behind a "wait 0.1" line, so one run checks the input, its tick and its line
// number together. The wait adds time but no command of its own, which is why exactly one command
// is expected.
TEST(ScriptTest, EachCommandBecomesItsInputAtItsTick) {
  struct Case {
    std::string line;
    Kind kind;
    // Compared for kMoveTo and kMotion only; the zeros in the other rows are fillers.
    int x, y;
    // Compared for kButtonDown and kButtonUp only; elsewhere kLeft is a filler.
    MouseButton button;
    // Compared for kKey only: a character code for a single character, or one of the named key
    // codes.
    int key;
  };
  // Coordinates may carry a sign and are clamped to 1,000,000 either way, even when the digits
  // overflow 64 bits: 99999999999999999999 becomes 1'000'000 and is not an error. Blanks, tabs and
  // a carriage return around a command are dropped. The row "key #" shows that a # after a command
  // word is an argument and does not start a comment.
  const Case cases[] = {
      {"move 10 20", Kind::kMoveTo, 10, 20, MouseButton::kLeft, 0},
      {"move -5 +700", Kind::kMoveTo, -5, 700, MouseButton::kLeft, 0},
      {"move 99999999999999999999 0", Kind::kMoveTo, 1'000'000, 0, MouseButton::kLeft, 0},
      {"down left", Kind::kButtonDown, 0, 0, MouseButton::kLeft, 0},
      {"down right", Kind::kButtonDown, 0, 0, MouseButton::kRight, 0},
      {"up left", Kind::kButtonUp, 0, 0, MouseButton::kLeft, 0},
      {"up right", Kind::kButtonUp, 0, 0, MouseButton::kRight, 0},
      {"key esc", Kind::kKey, 0, 0, MouseButton::kLeft, 27},
      {"key a", Kind::kKey, 0, 0, MouseButton::kLeft, 'a'},
      {"key #", Kind::kKey, 0, 0, MouseButton::kLeft, '#'},
      {"  \tkey ~  \r", Kind::kKey, 0, 0, MouseButton::kLeft, '~'},
      {"key enter", Kind::kKey, 0, 0, MouseButton::kLeft, kKeyEnter},
      {"key space", Kind::kKey, 0, 0, MouseButton::kLeft, kKeySpace},
      {"key backspace", Kind::kKey, 0, 0, MouseButton::kLeft, kKeyBackspace},
      {"key tab", Kind::kKey, 0, 0, MouseButton::kLeft, kKeyTab},
      {"key up", Kind::kKey, 0, 0, MouseButton::kLeft, kKeyUp},
      {"key down", Kind::kKey, 0, 0, MouseButton::kLeft, kKeyDown},
      {"key left", Kind::kKey, 0, 0, MouseButton::kLeft, kKeyLeft},
      {"key right", Kind::kKey, 0, 0, MouseButton::kLeft, kKeyRight},
      // One character is that character, even a name's first letter.
      {"key u", Kind::kKey, 0, 0, MouseButton::kLeft, 'u'},
      {"motion 10 -9", Kind::kMotion, 10, -9, MouseButton::kLeft, 0},
      {"motion -99999999999 0", Kind::kMotion, -1'000'000, 0, MouseButton::kLeft, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Script script = Parse("wait 0.1\n" + c.line + "\n");
    // Stops here on a wrong count, since the next line indexes the first command.
    ASSERT_EQ(script.commands.size(), 1u);
    const ScriptCommand& command = script.commands[0];
    EXPECT_EQ(command.kind, ScriptCommand::Kind::kInput);
    EXPECT_EQ(command.tick, 6u);  // 0.1 s is six ticks of 1/60 s
    EXPECT_EQ(command.line, 2);
    EXPECT_EQ(command.input.kind, c.kind);
    // From here on only the fields that the kind uses are compared, so the fillers in the table
    // claim nothing about the unused ones.
    if (c.kind == Kind::kMoveTo || c.kind == Kind::kMotion) {
      EXPECT_EQ(command.input.x, c.x);
      EXPECT_EQ(command.input.y, c.y);
    }
    if (c.kind == Kind::kButtonDown || c.kind == Kind::kButtonUp) {
      EXPECT_EQ(command.input.button, c.button);
    }
    if (c.kind == Kind::kKey) {
      EXPECT_EQ(command.input.key, c.key);
    }
  }
}

// A time becomes a tick by multiplying by 60 and rounding up, with 1 as the smallest result. So
// 0.01 s is 0.6 ticks and gives tick 1, and 3.5 s gives tick 210. The sum is rounded, not each
// wait: ten waits of 0.1 s add exactly 1 s. The forms ".5" and "2." are both accepted as numbers.
TEST(ScriptTest, WaitsAddUpToTheFirstTickAtOrAfterTheirTime) {
  const Script script = Parse(
      "key a\n"      // time 0: the first tick
      "wait 0.01\n"  // 0.6 ticks: the first tick as well
      "key b\n"
      "wait 0.99\n"  // 1 s in all, exactly 60 ticks
      "key c\n"
      "wait .5\n"  // 1.5 s
      "wait 2.\n"  // 3.5 s
      "key d\n"
      "wait 0.1\nwait 0.1\nwait 0.1\nwait 0.1\nwait 0.1\n"
      "wait 0.1\nwait 0.1\nwait 0.1\nwait 0.1\nwait 0.1\n"  // 4.5 s, no rounding drift
      "key e\n"
      "wait 0.0000000001\n"  // below a nanosecond: dropped
      "key f\n"
      "wait 0\n"
      "wait 2.5\n");
  // Only the six key lines make commands; waits just move the time for what follows.
  ASSERT_EQ(script.commands.size(), 6u);
  // Expected ticks for keys a to f in order. Keys e and f share tick 270, because the wait between
  // them is too small to count.
  const uint64_t ticks[] = {1, 1, 60, 210, 270, 270};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(script.commands[i].tick, ticks[i]) << i;
  // Waits after the last command still lengthen the script: 4.5 s and 2.5 s make 7 s, and 7 times
  // 60 is 420.
  EXPECT_EQ(script.end_tick, 420u);  // 7 s
}

// One click line expands into three inputs. The move and the press share tick 1, the release comes
// at tick 6 (0.1 s) and the following key at tick 12 (0.2 s). The second wait keeps the next
// command from falling on the same tick as the release.
TEST(ScriptTest, ClickIsMoveDownWaitUpWait) {
  const Script script = Parse("click 456 296\nkey x\n");
  ASSERT_EQ(script.commands.size(), 4u);
  EXPECT_EQ(script.commands[0].input.kind, Kind::kMoveTo);
  EXPECT_EQ(script.commands[0].input.x, 456);
  EXPECT_EQ(script.commands[0].input.y, 296);
  EXPECT_EQ(script.commands[0].tick, 1u);
  EXPECT_EQ(script.commands[1].input.kind, Kind::kButtonDown);
  EXPECT_EQ(script.commands[1].tick, 1u);
  EXPECT_EQ(script.commands[2].input.kind, Kind::kButtonUp);
  EXPECT_EQ(script.commands[2].input.button, MouseButton::kLeft);
  EXPECT_EQ(script.commands[2].tick, 6u);
  EXPECT_EQ(script.commands[3].input.kind, Kind::kKey);
  EXPECT_EQ(script.commands[3].tick, 12u);
  // All three inputs made from the click keep the number of the one line they came from.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(script.commands[i].line, 1);
}

// Blanks around the name are dropped but those inside it stay, so "snap  my menu.png  " names the
// file "my menu.png" without any quoting.
TEST(ScriptTest, SnapAndTextTakeTheRestOfTheLineAsTheFile) {
  const Script script = Parse("# a picture\n\nsnap  my menu.png  \n   text out/t.txt\n");
  ASSERT_EQ(script.commands.size(), 2u);
  EXPECT_EQ(script.commands[0].kind, ScriptCommand::Kind::kSnap);
  EXPECT_EQ(script.commands[0].file, "my menu.png");
  // Comments and empty lines count towards the line number although they make no command.
  EXPECT_EQ(script.commands[0].line, 3);
  EXPECT_EQ(script.commands[1].kind, ScriptCommand::Kind::kText);
  EXPECT_EQ(script.commands[1].file, "out/t.txt");
  EXPECT_EQ(script.end_tick, 1u);  // a command at time 0 is still applied
}

// An end tick of 0 is kept for scripts with neither commands nor waiting time. A single command at
// time 0 already gives 1, so the two cases can be told apart.
TEST(ScriptTest, AnEmptyScriptCoversNoTick) {
  EXPECT_EQ(Parse("").end_tick, 0u);
  EXPECT_EQ(Parse("# nothing\n\n   \n").end_tick, 0u);
  EXPECT_TRUE(Parse("# nothing\n").commands.empty());
}

// Each bad line is placed between good ones, and the parse must fail with a message that starts
// with the file name, the line number and the reason.
TEST(ScriptTest, ALineThatIsNotACommandIsNamedByItsNumber) {
  struct Case {
    std::string line;
    // The start of the expected message, after the file name and line number.
    std::string message;
  };
  // Words are case-sensitive, and numbers take no exponent, unit or second point. A quoted word is
  // cut to at most 40 bytes without splitting a UTF-8 character: a three-byte character and 37 z
  // fill the 40, while after 38 z the same character would end at byte 41 and is left out whole.
  // The strings with a NUL are built with an explicit length, since a plain literal would end at
  // the NUL.
  const Case cases[] = {
      {"jump", "unknown command 'jump'"},
      {"Wait 1", "unknown command 'Wait'"},
      {"wait", "wait needs"},
      {"wait -1", "wait needs"},
      {"wait 1s", "wait needs"},
      {"wait 1e3", "wait needs"},
      {"wait 1.2.3", "wait needs"},
      {"wait .", "wait needs"},
      {"wait 1 2", "wait needs"},
      {"wait 1000000001", "wait needs"},
      {"move 1", "move needs"},
      {"move 1 2 3", "move needs"},
      {"move 1.5 2", "move needs"},
      {"move x 2", "move needs"},
      {"move - 2", "move needs"},
      {"click 1", "click needs"},
      {"down middle", "down needs"},
      {"up", "up needs"},
      {"key", "key needs"},
      {"key ab", "key needs"},
      {"key ESC", "key needs"},
      {"key \x01", "key needs"},
      {"key \xc3\xa9", "key needs"},
      {"key Enter", "key needs"},
      {"key enter space", "key needs"},
      {"motion 1", "motion needs"},
      {"motion 1 2 3", "motion needs"},
      {"motion 1.5 0", "motion needs"},
      {"snap", "snap needs a file name"},
      {"text   ", "text needs a file name"},
      // A NUL would end the name early: another file would be written.
      {std::string("snap menu\0.png", 15), "snap needs a file name without a NUL byte"},
      {std::string("text \0", 6), "text needs a file name without a NUL byte"},
      {"snap " + std::string(4097, 'x'), "snap needs a file name of at most 4096 bytes"},
      // A message shows only a short piece of a wrong word, never raw control bytes.
      {"jump\x01\x1b[2J", "unknown command 'jump??[2J'"},
      {std::string(100000, 'z'), "unknown command '" + std::string(40, 'z') + "...'"},
      {"\xe3\x81\x82" + std::string(60, 'z'),
       "unknown command '\xe3\x81\x82" + std::string(37, 'z') + "...'"},
      {std::string(38, 'z') + "\xe3\x81\x82", "unknown command '" + std::string(38, 'z') + "...'"},
      // A byte-order mark is one only before the first line.
      {"\xEF\xBB\xBFwait 1", "unknown command '\xEF\xBB\xBFwait'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Script script;
    std::string error;
    // The bad line is the fourth, after a wait, an empty line and a comment.
    EXPECT_FALSE(
        ParseScript("wait 1\n\n# comment\n" + c.line + "\nwait 1\n", "script.txt", script, error));
    // A search that must match at position 0 is a test for a prefix, so the message may go on
    // after the expected part.
    EXPECT_EQ(error.rfind("script.txt:4: " + c.message, 0), 0u) << error;
    // Keeps the message short even for the row with a word of 100,000 bytes.
    EXPECT_LT(error.size(), 200u);
    EXPECT_TRUE(script.commands.empty());
  }
}

TEST(ScriptTest, AScriptLongerThanAnySessionIsRefused) {
  Script script;
  std::string error;
  EXPECT_FALSE(ParseScript("wait 600000000\nwait 600000000\n", "s", script, error));
  EXPECT_EQ(error.rfind("s:2: the script runs longer", 0), 0u) << error;
}

// As some editors write a UTF-8 file: the mark before the first line is skipped.
TEST(ScriptTest, AByteOrderMarkBeforeTheFirstLineIsNoPartOfIt) {
  const Script script = Parse("\xEF\xBB\xBFwait 1\nkey q\n");
  ASSERT_EQ(script.commands.size(), 1u);
  EXPECT_EQ(script.commands[0].input.key, 'q');
  EXPECT_EQ(script.commands[0].tick, 60u);
  // If the mark stayed on the line, the # would not come first and the comment would be refused as
  // an unknown command.
  EXPECT_EQ(Parse("\xEF\xBB\xBF# a comment\nkey q\n").commands.size(), 1u);
}

// Reading stops one byte past the largest script: a longer file, or an endless one, is refused
// with a message instead of filling the memory.
TEST(ScriptTest, AScriptFileLargerThanAnySessionNeedsIsRefusedUnread) {
  testing::ScratchFolder folder;
  Script script;
  std::string error;
  // The 7 bytes left free are for "\nkey q\n", which brings the file to exactly kLargestScript.
  // The filler is one long comment line, so the key is the only command.
  const std::string comments(kLargestScript - 7, '#');
  // The stream is a temporary and closes at the end of the statement, so the whole text is on disk
  // before the size is checked.
  std::ofstream(folder.path() / "largest.txt") << comments << "\nkey q\n";
  ASSERT_EQ(std::filesystem::file_size(folder.path() / "largest.txt"), kLargestScript);
  EXPECT_TRUE(ReadScript(folder.path() / "largest.txt", script, error)) << error;
  EXPECT_EQ(script.commands.size(), 1u);

  // One more newline makes the file a single byte too long, although its commands are the same.
  std::ofstream(folder.path() / "larger.txt") << comments << "\nkey q\n\n";
  // The device /dev/zero never reaches an end, so a reader that first loaded everything would not
  // return.
  for (const std::filesystem::path& path :
       {folder.path() / "larger.txt", std::filesystem::path("/dev/zero")}) {
    EXPECT_FALSE(ReadScript(path, script, error));
    EXPECT_EQ(error, path.string() + ": the script is longer than " +
                         std::to_string(kLargestScript) + " bytes, more than any session needs");
  }
}

// A missing file and a folder both fail with an error that tells what is wrong. The same script
// and error variables then go through a good read, which must succeed after the failures.
TEST(ScriptTest, AScriptThatCannotBeReadIsNamed) {
  testing::ScratchFolder folder;
  Script script;
  std::string error;
  const std::string missing = (folder.path() / "missing.txt").string();
  EXPECT_FALSE(ReadScript(missing, script, error));
  EXPECT_EQ(error.rfind(missing + ": cannot read the script", 0), 0u) << error;
  EXPECT_FALSE(ReadScript(folder.path(), script, error));
  EXPECT_NE(error.find("folder"), std::string::npos) << error;

  // Written with CRLF line ends: the carriage return must not become part of the number or of the
  // key name.
  std::ofstream(folder.path() / "good.txt") << "wait 1\r\nkey q\r\n";
  ASSERT_TRUE(ReadScript(folder.path() / "good.txt", script, error)) << error;
  ASSERT_EQ(script.commands.size(), 1u);
  EXPECT_EQ(script.commands[0].input.key, 'q');
  EXPECT_EQ(script.end_tick, 60u);
}

}  // namespace
}  // namespace kuku
