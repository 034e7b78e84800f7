// kuku report from the command line: the page written where asked, its path printed, and
// nothing else in the run folder touched.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "hosts/command_line_run.h"
#include "records/progress_file.h"
#include "support/test_support.h"

namespace kuku {
namespace {

using ::testing::HasSubstr;

using testing::ReadText;
using Outcome = testing::CommandOutcome;

Outcome Kuku(const std::vector<std::string>& arguments) {
  return testing::RunKukuCommand(arguments);
}

// With no progress file and no log the report still succeeds: it writes a page saying that there
// are no records yet and ends with code 0.
TEST(ReportCommandTest, TheEmptyReportIsWrittenInTheRunFolderAndNothingElseIsMade) {
  testing::ScratchFolder dir;
  const Outcome outcome = Kuku({"report", "--dir", dir.path().string()});
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  const std::filesystem::path page = dir.path() / "report.html";
  // The path and a newline are the whole output, so a caller can use it as it is.
  EXPECT_EQ(outcome.out, page.string() + "\n");
  EXPECT_THAT(ReadText(page), HasSubstr("まだ練習の記録がありません。"));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  // Just one name is allowed, so the unspecified order of a directory listing does not matter.
  EXPECT_THAT(names, ::testing::ElementsAre("report.html"));  // no test.dat, no log made
}

// Builds a folder with only a progress file and sends the page to another folder. Both spellings
// of an option are used, "--dir=" with its value attached and "--out" with its value following.
TEST(ReportCommandTest, TheReportOfAProgressFileAloneGoesWhereOutSays) {
  testing::ScratchFolder dir;
  testing::ScratchFolder elsewhere;
  ProblemTable table;
  // The table is indexed by problem number, which starts at 1.
  for (int n = 1; n <= kProblemCount; ++n) table[n] = BuiltInProblem(n);
  table[48].mistakes = 4;  // 7x3
  WriteProgress(Files(dir.path()), table, 1, kProblemCount);
  // Kept to prove below that the report leaves the progress file byte for byte as it was.
  const std::vector<uint8_t> before = dir.Read("test.dat");

  const std::string page = (elsewhere.path() / "for-parents.html").string();
  const Outcome outcome = Kuku({"report", "--dir=" + dir.path().string(), "--out", page});
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(outcome.out, page + "\n");
  // The "<" of the next tag ends the number, so a count such as 40 would not match.
  EXPECT_THAT(ReadText(page), HasSubstr("まちがい 4<"));
  EXPECT_EQ(dir.Read("test.dat"), before);
  // A path given with --out replaces the default page; it does not add a second one.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "report.html"));
}

// Separates the two kinds of failure: a bad command line ends with code 2, a page that cannot be
// written with code 1.
TEST(ReportCommandTest, BadInputIsNamedAndAPageThatCannotBeWrittenIsAFailure) {
  testing::ScratchFolder dir;
  const std::string d = dir.path().string();
  // The options --dir and --child exclude each other, so giving both is refused.
  const std::pair<std::vector<std::string>, std::string> bad[] = {
      {{"report", "--fast"}, "'--fast'"},
      {{"report", "stray"}, "'stray'"},
      {{"report", "--out"}, "'--out' needs a value"},
      {{"report", "--open=yes"}, "'--open' takes no value"},
      {{"report", "--dir", d, "--dir", d}, "'--dir' given twice"},
      {{"report", "--dir", d, "--child", "hana"}, "'--child'"},
      {{"report", "--dir", "/no/such/folder"}, "/no/such/folder"},
  };
  for (const auto& [arguments, named] : bad) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const Outcome outcome = Kuku(arguments);
    EXPECT_EQ(outcome.code, 2);
    EXPECT_THAT(outcome.err, HasSubstr(named));
    EXPECT_EQ(outcome.out, "");
  }
  // The folder "none" does not exist and must not be created; the emptiness check below proves
  // that nothing was left behind.
  const Outcome unwritable = Kuku({"report", "--dir", d, "--out", d + "/none/report.html"});
  EXPECT_EQ(unwritable.code, 1);
  EXPECT_THAT(unwritable.err, HasSubstr(d + "/none/report.html"));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Opening a pipe for reading normally blocks until a writer opens it. The report must instead fail
// with code 1, name the log and write no page.
TEST(ReportCommandTest, ALogThatIsAPipeIsUnreadableAndHoldsNothingUp) {
  testing::ScratchFolder dir;
  const std::filesystem::path log = dir.path() / "history.csv";
  ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0);
  // Runs on its own thread so that the test can limit the wait. The lambda refers to dir, which is
  // declared before the future and so outlives it.
  std::future<Outcome> report = std::async(std::launch::async, [&dir] {
    return Kuku({"report", "--dir", dir.path()});
  });
  if (report.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    // The report waits for a writer: one comes and goes, so that the test can end.
    const int writer = ::open(log.c_str(), O_WRONLY | O_NONBLOCK);
    // A non-blocking open for writing fails when nobody is reading the pipe, so there may be
    // nothing to close.
    if (writer >= 0) ::close(writer);
    ADD_FAILURE() << "the report still waits on a pipe after 20 s";
  }
  // Waits for the thread to finish, which the writer above makes possible if the report was stuck.
  const Outcome outcome = report.get();
  EXPECT_EQ(outcome.code, 1);
  EXPECT_THAT(outcome.err, HasSubstr("cannot read " + log.string()));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "report.html"));
}

// The general help shows how the report is called, and the report has a help text of its own for
// its options.
TEST(ReportCommandTest, HelpTellsOfTheReport) {
  EXPECT_THAT(Kuku({"--help"}).out, HasSubstr("kuku report [--dir DIR | --child NAME]"));
  const Outcome help = Kuku({"report", "--help"});
  EXPECT_EQ(help.code, 0);
  for (const char* option : {"--dir", "--child", "--out", "--open"}) {
    EXPECT_THAT(help.out, HasSubstr(option));
  }
}

}  // namespace
}  // namespace kuku
