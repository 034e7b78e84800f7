// The command line: bad input is named and runs nothing; help, version and the choice of host.
#include "runner/options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "hosts/headless/headless_entry.h"
#include "runner/runner.h"
#include "support/test_support.h"

namespace kuku {
namespace {

// Runs whole command lines inside the test process and checks the exit code, standard output and
// standard error, gathered in an Outcome. RunKuku builds an argv and a list of hosts, headless
// alone or with a stub window ahead of it, and hands both to RunCommandLine. The stub leaves its
// traces in two globals, so the fixture resets the call count before each test and provides a new
// scratch folder with a script. The last two tests call ParseCommandLine and ParseClock directly.
struct Outcome {
  int code;
  std::string out;
  std::string err;
};

// A window host that cannot open, remembering what it was asked for: it stands in for the
// host a plain `kuku` opens.
int window_calls = 0;
// Not reset between tests, so it tells something about a run only once window_calls has gone up.
HostArguments window_asked;
HostEntry NoWindow() {
  HostEntry entry;
  entry.name = "window";
  // The runner learns --window and its help text from this entry: the help test looks for these
  // words, and without the entry the option is unknown.
  entry.options = {HostOption::Flag("--window", {"show the drill in a window"})};
  entry.run = [](const HostArguments& arguments, const ProgramRunner&) {
    ++window_calls;
    window_asked = arguments;
    ReportFailure("no display here");
    // Comes out as the exit code of the whole run; 1 tells a host that failed from a command line
    // that was refused, which gives 2.
    return 1;
  };
  return entry;
}

// `kuku` with the arguments, in a build with the headless host and, if asked, the window.
Outcome RunKuku(std::vector<std::string> arguments, bool with_window = false) {
  std::vector<HostEntry> hosts = {HeadlessHostEntry()};
  if (with_window) hosts.insert(hosts.begin(), NoWindow());
  arguments.insert(arguments.begin(), "kuku");
  // The pointers reach into the strings of `arguments`, so the program name has to go in first:
  // growing the vector after this could leave them dangling.
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  // The closing null, as main's argv has it; it is not in the count passed below.
  argv.push_back(nullptr);
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int code = RunCommandLine(static_cast<int>(arguments.size()), argv.data(), hosts);
  // Fetching the text also ends the capture. Both must be fetched on each run, since GoogleTest
  // allows one capture of a stream at a time and the next run starts new ones.
  Outcome outcome{code, ::testing::internal::GetCapturedStdout(), ""};
  outcome.err = ::testing::internal::GetCapturedStderr();
  return outcome;
}

class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_calls = 0;
    // The unnamed stream closes at the end of the statement, so the script is on disk before a run
    // reads it.
    std::ofstream(script_) << "wait 1\n";
    // The data folder, used when no folder is named, is the scratch folder's.
    ::setenv("XDG_DATA_HOME", folder_.path().c_str(), 1);
  }
  void TearDown() override { ::unsetenv("XDG_DATA_HOME"); }
  // Must stay declared before the two paths, which are built from it as members are initialised in
  // order.
  testing::ScratchFolder folder_;
  const std::string script_ = (folder_.path() / "script.txt").string();
  const std::string trace_ = (folder_.path() / "trace.txt").string();
};

TEST_F(OptionsTest, BadInputNamesTheOptionExitsWith2AndRunsNothing) {
  struct Case {
    std::vector<std::string> arguments;
    std::string named;  // in the message
  };
  const std::string s = script_;
  // Several rows sit just past a limit: 86400 is the first second of the next day, and 2025 is no
  // leap year, so it has no 29 February. Where a row has a second fault or could match loosely,
  // `named` holds more of the message, such as "given twice" or "needs a value".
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
      {{"--window", "--child", "Hana", "--dir", s}, "'--dir' and '--child'"},
      {{"--window", "--child", "../Hana"}, "the child's name '../Hana'"},
      {{"--headless", "--script", s, "--child", "a/b"}, "the child's name 'a/b'"},
      {{"--child="}, "'--child' needs a value"},
      {{"--children=Hana"}, "'--children' takes no value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    // With the window in the build, --window is a known option and rows without --headless have a
    // host they could open, so a count of 0 below shows that they were refused first.
    const Outcome outcome = RunKuku(c.arguments, true);
    EXPECT_EQ(outcome.code, 2);
    EXPECT_NE(outcome.err.find(c.named), std::string::npos) << outcome.err;
    EXPECT_TRUE(outcome.out.empty());
    // The count is not reset inside the loop: one row that opened the window would make the rows
    // after it fail too.
    EXPECT_EQ(window_calls, 0);
  }
}

TEST_F(OptionsTest, ABadScriptLineIsNamedByFileAndLine) {
  std::ofstream(script_) << "wait 1\n# fine\n\nclick 10 10\njump 3\n";
  const Outcome outcome = RunKuku({"--headless", "--script", script_, "--trace", trace_});
  EXPECT_EQ(outcome.code, 2);
  EXPECT_EQ(outcome.err, script_ + ":5: unknown command 'jump'\n");
  // The lines before the bad one are good, so a runner that read and ran line by line would have
  // started already.
  EXPECT_FALSE(std::filesystem::exists(trace_));  // nothing run
}

TEST_F(OptionsTest, HelpAndVersionPrintAndExitWith0) {
  const Outcome help = RunKuku({"--help"}, true);
  EXPECT_EQ(help.code, 0);
  // Literals without a comma between them join into one piece. Each piece is looked for on its
  // own, so the order of the pieces is not checked.
  for (const char* line :
       {"Usage: kuku [--window] [--today] [--lang ja|en] [--dir DIR | --child NAME]\n",
        "       kuku --headless --script FILE [--clock SECONDS] [--date YYYY-MM-DD]\n"
        "                       [--trace FILE] [--today] [--lang ja|en]\n"
        "                       [--dir DIR | --child NAME]\n"
        "       kuku --children\n",
        "       kuku --help | --version\n", "\n  --window          show the drill in a window\n",
        "  --clock SECONDS   the time of day at the start of a headless run, in seconds since\n"
        "                    midnight (default 36000)\n",
        "  --date YYYY-MM-DD the date at the start", "  --dir DIR", "  --child NAME",
        "  --children", "  --lang ja|en", "  --headless", "  --script FILE", "  --trace FILE",
        "  --version", "\n  wait S            let the program run for S seconds\n",
        "NAME: esc, enter, space, backspace, tab, up, down, left, right\n",
        "\n  motion DX DY      move the mouse by DX, DY counts"}) {
    EXPECT_NE(help.out.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(help.out.find("no window"), std::string::npos);

  const Outcome headless_only = RunKuku({"--help"});
  EXPECT_EQ(headless_only.out.find("--window"), std::string::npos);
  EXPECT_NE(headless_only.out.find("Usage: kuku --headless --script FILE"), std::string::npos);
  EXPECT_NE(headless_only.out.find("no window: it runs only with --headless"), std::string::npos);

  const Outcome version = RunKuku({"--version"});
  EXPECT_EQ(version.code, 0);
  // The pattern has to match the whole output, so nothing may stand before or after the version
  // line.
  EXPECT_THAT(version.out, ::testing::MatchesRegex("kuku [0-9]+\\.[0-9]+\\.[0-9]+\n"));
  EXPECT_TRUE(version.err.empty());
}

TEST_F(OptionsTest, TheChildrenAreListedOneALine) {
  // No child has a folder yet: an empty list is a success, not an error.
  Outcome outcome = RunKuku({"--children"});
  EXPECT_EQ(outcome.code, 0);
  EXPECT_EQ(outcome.out, "");
  for (const char* child : {"Taro", "はな子"}) {
    outcome = RunKuku({"--headless", "--script", script_, "--child", child});
    // The run fails, yet the child's folder has been made by then, and that is what the second
    // listing relies on.
    EXPECT_EQ(outcome.code, 1) << outcome.err;  // the new folder has no pictures here
  }
  outcome = RunKuku({"--children"});
  EXPECT_EQ(outcome.code, 0);
  EXPECT_EQ(outcome.out, "Taro\nはな子\n");
  EXPECT_TRUE(std::filesystem::is_directory(folder_.path() / "kuku/children/Taro"));
}

TEST_F(OptionsTest, APlainCommandLineOpensTheHostWithoutAFlagWithItsOptions) {
  Outcome outcome = RunKuku({}, true);
  EXPECT_EQ(window_calls, 1);
  EXPECT_FALSE(window_asked.Has("--window"));
  EXPECT_EQ(outcome.code, 1);
  EXPECT_NE(outcome.err.find("no display here"), std::string::npos);

  outcome = RunKuku({"--window", "--dir", folder_.path().string()}, true);
  // Counts on from the first run, as only SetUp resets it.
  EXPECT_EQ(window_calls, 2);
  EXPECT_TRUE(window_asked.Has("--window"));
  // The folder exists, so the option passes its check; its value stays with the runner, in
  // CommandLine's `dir`, and is not handed to the host.
  EXPECT_FALSE(window_asked.Has("--dir"));  // the runner's own
}

TEST_F(OptionsTest, ABuildWithoutAWindowSaysSo) {
  Outcome outcome = RunKuku({});
  // 2, not 1: the command line itself is refused, and no host is run.
  EXPECT_EQ(outcome.code, 2);
  EXPECT_NE(outcome.err.find("no window; run it as: kuku --headless --script FILE"),
            std::string::npos)
      << outcome.err;
  outcome = RunKuku({"--window"});
  EXPECT_EQ(outcome.code, 2);
  EXPECT_NE(outcome.err.find("unknown option '--window'"), std::string::npos) << outcome.err;
}

TEST(ParseCommandLineTest, ValuesAndDefaults) {
  const std::vector<HostEntry> hosts = {HeadlessHostEntry()};
  const char* defaults[] = {"kuku", "--headless", "--script", "s.txt"};
  CommandLine line;
  std::string error;
  // The cast only fits the parameter's type; the arguments are string literals, which must not be
  // written to.
  ASSERT_TRUE(ParseCommandLine(4, const_cast<char**>(defaults), hosts, line, error)) << error;
  // The result points into `hosts`, so the list must outlive it.
  ASSERT_EQ(line.host, &hosts[0]);
  EXPECT_EQ(line.arguments.Value("--script"), "s.txt");
  // Options left out stay absent: the parser does not fill in the clock's default, which the help
  // gives as 36000.
  EXPECT_FALSE(line.arguments.Has("--clock"));
  EXPECT_FALSE(line.arguments.Has("--date"));
  EXPECT_FALSE(line.arguments.Has("--trace"));
  EXPECT_TRUE(line.dir.empty());

  // Mixes both ways of giving a value, `--trace=t.txt` and `--clock 86399.99`, and puts --headless
  // last, so the host cannot depend on its flag coming first.
  const char* given[] = {"kuku",         "--trace=t.txt", "--clock",   "86399.99",
                         "--dir=my dir", "--script",      "--odd.txt", "--headless"};
  ASSERT_TRUE(ParseCommandLine(8, const_cast<char**>(given), hosts, line, error)) << error;
  EXPECT_EQ(line.arguments.Value("--trace"), "t.txt");
  EXPECT_EQ(line.arguments.Value("--clock"), "86399.99");
  EXPECT_EQ(line.dir, "my dir");
  EXPECT_EQ(line.arguments.Value("--script"), "--odd.txt");  // a value is taken as it stands

  // 2028 is divisible by 4 and so has a 29 February, unlike the 2025 date refused above.
  const char* leap[] = {"kuku", "--headless", "--script", "s", "--date=2028-02-29"};
  ASSERT_TRUE(ParseCommandLine(5, const_cast<char**>(leap), hosts, line, error)) << error;
  EXPECT_EQ(line.arguments.Value("--date"), "2028-02-29");
}

TEST(ParseClockTest, SecondsSinceMidnight) {
  // Starts outside the valid range, so a parse that succeeded without storing a value would show.
  double seconds = -1;
  ASSERT_TRUE(ParseClock("86399.99", seconds));
  EXPECT_DOUBLE_EQ(seconds, 86399.99);
  ASSERT_TRUE(ParseClock("0", seconds));
  EXPECT_DOUBLE_EQ(seconds, 0.0);
  // The range runs from 0 up to but not including 86400, which is 24 times 3600. 1e3 would be 1000
  // and in range, but exponents are not accepted.
  for (const char* unfit : {"86400", "-1", "ten", "1e3", ""}) {
    EXPECT_FALSE(ParseClock(unfit, seconds)) << unfit;
  }
}

}  // namespace
}  // namespace kuku
