// The command line: bad input is named and runs nothing; help, version and the choice of host.
#include "runner/options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "runner/runner.h"
#include "support/test_support.h"

namespace kuku {
namespace {

// What one command line left behind: its exit code and the text it wrote to standard output and
// standard error.
struct Outcome {
  int code;
  std::string out;
  std::string err;
};

// Calls RunCommandLine inside the test process with a hand-made argv. Leaving out the window
// factory passes null, which stands for a build that has no window host.
Outcome RunKuku(std::vector<std::string> arguments, WindowHostFactory window = nullptr) {
  // The program name must go in before the pointers are taken below, because an insertion can move
  // the strings and leave the pointers dangling.
  arguments.insert(arguments.begin(), "kuku");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  // C promises a null pointer at argv[argc]; it is not counted in the argument count passed below.
  argv.push_back(nullptr);
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int code = RunCommandLine(static_cast<int>(arguments.size()), argv.data(), window);
  Outcome outcome{code, ::testing::internal::GetCapturedStdout(), ""};
  outcome.err = ::testing::internal::GetCapturedStderr();
  // Both captures have been ended by now. GoogleTest allows one capture per stream at a time, so a
  // capture left open would break the next call.
  return outcome;
}

// A window host that cannot open, remembering what it was asked for.
int window_calls = 0;
// The options of the latest NoWindow call. SetUp does not reset them, so they tell something only
// after window_calls has gone up.
WindowOptions window_asked;
// Gives back no host and a reason, so a test can see which window was asked for without opening
// one. The run then ends with code 1 and prints the reason.
std::unique_ptr<Host> NoWindow(const WindowOptions& options, std::string& error) {
  ++window_calls;
  window_asked = options;
  error = "no display here";
  return nullptr;
}

// Gives each test a fresh folder with a valid script in it and a window counter at zero.
class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_calls = 0;
    // A readable, valid script makes sure that a refused command line is refused for its options
    // and not for its script.
    std::ofstream(script_) << "wait 1\n";
  }
  // Must stay declared before the two paths below: members are initialized in the order of
  // declaration, and both paths are built from this folder.
  testing::ScratchFolder folder_;
  const std::string script_ = (folder_.path() / "script.txt").string();
  const std::string trace_ = (folder_.path() / "trace.txt").string();
};

// Each row has one fault. The run must end with code 2, name the fault on standard error, print
// nothing on standard output and never reach the window factory.
TEST_F(OptionsTest, BadInputNamesTheOptionExitsWith2AndRunsNothing) {
  struct Case {
    std::vector<std::string> arguments;
    std::string named;  // in the message
  };
  const std::string s = script_;
  // Values are checked for range as well as form. The clock must be below 86400, the seconds in a
  // day, and 2025-02-29 is refused because 2025 is no leap year. Options that belong to the
  // headless host are refused without --headless, and an option given twice is an error even with
  // the same value.
  const Case cases[] = {
      {{"--bogus"}, "'--bogus'"},
      {{"-h"}, "'-h'"},
      {{"stray"}, "'stray'"},
      {{"--headless"}, "--script"},
      {{"--script", s}, "'--script'"},
      {{"--clock", "5"}, "'--clock'"},
      {{"--trace", "t.txt"}, "'--trace'"},
      {{"--headless", "--script"}, "'--script' needs a value"},
      {{"--headless", "--script="}, "'--script' needs a value"},
      {{"--headless", "--script", s, "--dir"}, "'--dir' needs a value"},
      {{"--headless", "--script", s, "--clock", "86400"}, "'--clock'"},
      {{"--headless", "--script", s, "--clock", "-1"}, "'--clock'"},
      {{"--headless", "--script", s, "--clock", "ten"}, "'--clock'"},
      {{"--headless", "--script", s, "--clock=1e3"}, "'--clock'"},
      {{"--date", "2025-04-07"}, "'--date'"},
      {{"--headless", "--script", s, "--date", "2025-02-29"}, "'--date'"},
      {{"--headless", "--script", s, "--date", "2025-4-7"}, "'--date'"},
      {{"--headless", "--script", s, "--date", "2025-04-07T10"}, "'--date'"},
      {{"--headless", "--script", s, "--date=0000-01-01"}, "'--date'"},
      {{"--headless", "--script", s, "--script", s}, "'--script' given twice"},
      {{"--headless", "--script", s, "--window"}, "'--window'"},
      {{"--headless=yes", "--script", s}, "'--headless' takes no value"},
      {{"--headless", "--script", s, "--dir", "/no/such/folder"}, "'/no/such/folder'"},
      {{"--headless", "--script", s, "--dir", s}, s},
      {{"--headless", "--script", "/no/such/script.txt"}, "/no/such/script.txt"},
      {{"--headless", "--script", s, "--trace", "/no/such/folder/t.txt"}, "/no/such/folder/t.txt"},
      {{"--window", "--dir", "/no/such/folder"}, "'/no/such/folder'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    // With NoWindow in place, a command line accepted by mistake shows up in window_calls instead
    // of opening a real window.
    const Outcome outcome = RunKuku(c.arguments, &NoWindow);
    EXPECT_EQ(outcome.code, 2);
    EXPECT_NE(outcome.err.find(c.named), std::string::npos) << outcome.err;
    EXPECT_TRUE(outcome.out.empty());
    EXPECT_EQ(window_calls, 0);
  }
}

TEST_F(OptionsTest, ABadScriptLineIsNamedByFileAndLine) {
  std::ofstream(script_) << "wait 1\n# fine\n\nclick 10 10\njump 3\n";
  const Outcome outcome = RunKuku({"--headless", "--script", script_, "--trace", trace_});
  EXPECT_EQ(outcome.code, 2);
  // Compared in full: the message is all that standard error holds, and it quotes the unknown word
  // without its argument.
  EXPECT_EQ(outcome.err, script_ + ":5: unknown command 'jump'\n");
  EXPECT_FALSE(std::filesystem::exists(trace_));  // nothing run
}

TEST_F(OptionsTest, HelpAndVersionPrintAndExitWith0) {
  const Outcome help = RunKuku({"--help"});
  EXPECT_EQ(help.code, 0);
  for (const char* option : {"--window", "--dir", "--headless", "--script", "--clock", "--date",
                             "--trace", "--version"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  // The help depends on the factory: with null it says that there is no window, and with NoWindow
  // the remark is gone.
  EXPECT_NE(help.out.find("no window"), std::string::npos);
  EXPECT_EQ(RunKuku({"--help"}, &NoWindow).out.find("no window"), std::string::npos);

  const Outcome version = RunKuku({"--version"});
  EXPECT_EQ(version.code, 0);
  // MatchesRegex has to match the whole output, so nothing may stand before the name or after the
  // newline.
  EXPECT_THAT(version.out, ::testing::MatchesRegex("kuku [0-9]+\\.[0-9]+\\.[0-9]+\n"));
  EXPECT_TRUE(version.err.empty());
}

TEST_F(OptionsTest, TheWindowIsFullScreenUnlessAskedForAWindow) {
  // No arguments at all is a valid command line and asks for a full-screen window. A window that
  // fails to open gives code 1, unlike the 2 for bad input.
  Outcome outcome = RunKuku({}, &NoWindow);
  EXPECT_EQ(window_calls, 1);
  EXPECT_TRUE(window_asked.full_screen);
  EXPECT_EQ(outcome.code, 1);
  EXPECT_NE(outcome.err.find("no display here"), std::string::npos);

  outcome = RunKuku({"--window", "--dir", folder_.path().string()}, &NoWindow);
  // The count runs on from the first call in this test, so 2 means exactly one more request.
  EXPECT_EQ(window_calls, 2);
  EXPECT_FALSE(window_asked.full_screen);
}

// Without a factory, the plain start and --window both end with code 2, the same as bad input.
TEST_F(OptionsTest, ABuildWithoutAWindowSaysSo) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"--window"}}) {
    const Outcome outcome = RunKuku(arguments, nullptr);
    EXPECT_EQ(outcome.code, 2);
    EXPECT_NE(outcome.err.find("no window"), std::string::npos) << outcome.err;
  }
}

// Calls ParseOptions directly, so the script names need not exist: opening the file is not part of
// parsing.
TEST(ParseOptionsTest, ValuesAndDefaults) {
  const char* defaults[] = {"kuku", "--headless", "--script", "s.txt"};
  Options options;
  std::string error;
  // The count is written by hand and must match the array, which has no null at its end. The cast
  // is there because the function takes char** as main does.
  ASSERT_TRUE(ParseOptions(4, const_cast<char**>(defaults), options, error)) << error;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.script, "s.txt");
  // 36000 s is 10 hours, the clock when none is given.
  EXPECT_DOUBLE_EQ(options.clock, 36000.0);
  EXPECT_EQ(options.date, (CalendarDate{2025, 4, 7}));
  EXPECT_TRUE(options.trace.empty());
  EXPECT_TRUE(options.dir.empty());

  // Mixes values after "=" with values in the next argument, and puts --headless last to show that
  // the order is free. The clock is just under the refused 86400.
  const char* given[] = {"kuku",         "--trace=t.txt", "--clock",   "86399.99",
                         "--dir=my dir", "--script",      "--odd.txt", "--headless"};
  ASSERT_TRUE(ParseOptions(8, const_cast<char**>(given), options, error)) << error;
  EXPECT_EQ(options.trace, "t.txt");
  EXPECT_DOUBLE_EQ(options.clock, 86399.99);
  EXPECT_EQ(options.dir, "my dir");
  EXPECT_EQ(options.script, "--odd.txt");  // a value is taken as it stands

  // Zero is the lowest clock accepted; -1 is refused in the table of bad input.
  const char* zero[] = {"kuku", "--headless", "--script", "s", "--clock", "0"};
  ASSERT_TRUE(ParseOptions(6, const_cast<char**>(zero), options, error)) << error;
  EXPECT_DOUBLE_EQ(options.clock, 0.0);

  // 2028 is a leap year, so the day refused for 2025 is valid here.
  const char* leap[] = {"kuku", "--headless", "--script", "s", "--date=2028-02-29"};
  ASSERT_TRUE(ParseOptions(5, const_cast<char**>(leap), options, error)) << error;
  EXPECT_EQ(options.date, (CalendarDate{2028, 2, 29}));
}

}  // namespace
}  // namespace kuku
