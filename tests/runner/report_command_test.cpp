// kuku report from the command line: the page written where asked, its path printed, and
// nothing else in the run folder touched.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <future>
#include <set>

#include "records/progress_file.h"
#include "support/command_line_run.h"
#include "support/test_support.h"

namespace kuku {
namespace {

using ::testing::HasSubstr;

using testing::ReadText;
using Outcome = testing::CommandOutcome;

// Every test goes through this call, which takes the arguments without the program's name and
// gives back the exit code with the texts of both output streams, so each test can check all
// three.
Outcome Kuku(const std::vector<std::string>& arguments) {
  return testing::RunKukuCommand(arguments);
}

TEST(ReportCommandTest, TheEmptyReportIsWrittenInTheRunFolderAndNothingElseIsMade) {
  testing::ScratchFolder dir;
  const Outcome outcome = Kuku({"report", "--dir", dir.path().string()});
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  const std::filesystem::path page = dir.path() / "report.html";
  // The comparison is exact: standard output holds the path and one newline, so any further
  // message there would fail the test.
  EXPECT_EQ(outcome.out, page.string() + "\n");
  EXPECT_THAT(ReadText(page), HasSubstr("まだ練習の記録がありません。"));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  // ElementsAre fixes the whole listing, so a stray file of any name fails here, not just the ones
  // foreseen.
  EXPECT_THAT(names, ::testing::ElementsAre("report.html"));  // no test.dat, no log made
}

TEST(ReportCommandTest, TheReportOfAProgressFileAloneGoesWhereOutSays) {
  testing::ScratchFolder dir;
  testing::ScratchFolder elsewhere;
  ProblemTable table;
  // Problems are numbered from 1, and each starts as the built-in one, so the mistakes set below
  // are this test's only change to the table.
  for (int n = 1; n <= kProblemCount; ++n) table[n] = BuiltInProblem(n);
  table[48].mistakes = 4;  // 7x3
  WriteProgress(Files(dir.path()), table, 1, kProblemCount);
  // The bytes are taken before the run so that the comparison afterwards shows the report only
  // read the progress file.
  const std::vector<uint8_t> before = dir.Read("test.dat");

  const std::string page = (elsewhere.path() / "for-parents.html").string();
  // The two spellings of an option's value are both used here: joined with '=' for --dir, and as
  // the next argument for --out.
  const Outcome outcome = Kuku({"report", "--dir=" + dir.path().string(), "--out", page});
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(outcome.out, page + "\n");
  // The '<' that opens the next tag ends the number, so a total of 40 or 41 would not match by its
  // first digit.
  EXPECT_THAT(ReadText(page), HasSubstr("累計 4<"));
  EXPECT_EQ(dir.Read("test.dat"), before);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "report.html"));
}

TEST(ReportCommandTest, BadInputIsNamedAndAPageThatCannotBeWrittenIsAFailure) {
  testing::ScratchFolder dir;
  const std::string d = dir.path().string();
  // Each entry pairs a command line with a piece of text that its error message must contain, so
  // the message has to name the very argument at fault.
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
    // Code 2 stands for a request that is refused as given, a --dir that does not exist included;
    // the page that cannot be written below gives 1 instead.
    EXPECT_EQ(outcome.code, 2);
    EXPECT_THAT(outcome.err, HasSubstr(named));
    EXPECT_EQ(outcome.out, "");
  }
  // The folder "none" was never made, so the arguments are well formed and only the writing can
  // fail.
  const Outcome unwritable = Kuku({"report", "--dir", d, "--out", d + "/none/report.html"});
  EXPECT_EQ(unwritable.code, 1);
  EXPECT_THAT(unwritable.err, HasSubstr(d + "/none/report.html"));
  // This covers the refused runs above as well, since two of them named the same folder. It also
  // shows that the missing "none" was not created to make room for the page.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// What stands in a folder: its kind, by the link's end when it is a link.
mode_t KindAt(const std::filesystem::path& path) {
  struct stat info {};
  // stat follows links, and the S_IFMT mask drops the permission bits so that only the kind is
  // compared. A link that leads nowhere makes stat fail and gives 0, which is the value the table
  // of refused names expects for "to-nothing".
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

TEST(ReportCommandTest, ALinkOrAFolderAtATemporaryNameIsLeftAlone) {
  testing::ScratchFolder dir;
  testing::ScratchFolder elsewhere;
  const std::filesystem::path precious = elsewhere.path() / "precious";
  // The unnamed stream is closed at the end of this statement, so the text is on disk before any
  // command runs.
  std::ofstream(precious) << "precious";
  // The page's temporary names of before: report.html.new as a link, page.html.new a folder.
  std::filesystem::create_symlink(precious, dir.path() / "report.html.new");
  std::filesystem::create_directory(elsewhere.path() / "page.html.new");

  for (const std::filesystem::path& page :
       {dir.path() / "report.html", elsewhere.path() / "page.html"}) {
    SCOPED_TRACE(page);
    std::vector<std::string> arguments = {"report", "--dir", dir.path()};
    // The first page is left to the default name in the run folder, and only the second is asked
    // for with --out, so both ways of choosing the page meet an occupied temporary name.
    if (page.parent_path() == elsewhere.path()) arguments.insert(arguments.end(), {"--out", page});
    const Outcome outcome = Kuku(arguments);
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(outcome.out, page.string() + "\n");
    // symlink_status does not follow links, so this fails if the planted link itself had been
    // renamed into the page's place.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(page)));
    EXPECT_THAT(ReadText(page), HasSubstr("まだ練習の記録がありません。"));
  }
  // Writing through the link at report.html.new would have replaced this text.
  EXPECT_EQ(ReadText(precious), "precious");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "report.html.new"));
  EXPECT_TRUE(std::filesystem::is_directory(elsewhere.path() / "page.html.new"));
  EXPECT_EQ(testing::FolderNames(dir.path()),
            (std::set<std::string>{"report.html", "report.html.new"}));
}

TEST(ReportCommandTest, AnOutThatIsNoRegularFileIsRefusedAndLeftAsItIs) {
  testing::ScratchFolder dir;
  testing::ScratchFolder out;
  const std::filesystem::path o = out.path();
  // A device of its own, the kind of /dev/null: never the system's.
  const bool device = ::mknod((o / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  // A FIFO with no reader blocks a plain open for writing, so the command has to learn the kind of
  // the file before it opens it, or this test would hang.
  ASSERT_EQ(::mkfifo((o / "fifo").c_str(), 0644), 0);
  std::filesystem::create_directory(o / "folder");
  for (const char* name : {"null", "fifo", "folder"}) {
    std::filesystem::create_symlink(o / name, o / (std::string("to-") + name));
  }
  // The target is never made, so this link dangles. The count of names at the end would also show
  // it if the command created "nothing" through the link.
  std::filesystem::create_symlink(o / "nothing", o / "to-nothing");

  // Each name stands with the kind that KindAt must still report after the run; a link is listed
  // with the kind of its target.
  const std::pair<const char*, mode_t> refused[] = {
      {"null", S_IFCHR},    {"fifo", S_IFIFO},      {"folder", S_IFDIR}, {"to-null", S_IFCHR},
      {"to-fifo", S_IFIFO}, {"to-folder", S_IFDIR}, {"to-nothing", 0},
  };
  for (const auto& [name, kind] : refused) {
    // Making a device usually needs privileges. Without them both "null" and "to-null" are
    // skipped, as the link then leads to nothing and would not have the kind listed.
    if (!device && kind == S_IFCHR) continue;  // no device may be made here
    SCOPED_TRACE(name);
    const std::filesystem::path page = o / name;
    const Outcome outcome = Kuku({"report", "--dir", dir.path(), "--out", page});
    EXPECT_EQ(outcome.code, 2);
    EXPECT_THAT(outcome.err, HasSubstr(page.string() + " is not a regular file"));
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(KindAt(page), kind);
  }
  EXPECT_TRUE(std::filesystem::is_empty(o / "folder"));
  // Three things and four links make 7 names. Without the device its link still stands, which
  // leaves 6.
  EXPECT_EQ(testing::FolderNames(o).size(), device ? 7u : 6u);  // no page and no temporary made
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(ReportCommandTest, ALinkAtOutIsFollowedToTheFileItLeadsTo) {
  testing::ScratchFolder dir;
  testing::ScratchFolder out;
  const std::filesystem::path file = out.path() / "synced" / "page.html";
  std::filesystem::create_directory(file.parent_path());
  std::ofstream(file) << "an old page";
  // The mode differs from the 0644 that a new file gets under the common umask of 022, so a page
  // made afresh without carrying the old mode over would be noticed.
  std::filesystem::permissions(file, std::filesystem::perms(0640));
  const std::filesystem::path link = out.path() / "page.html";
  std::filesystem::create_symlink(file, link);

  const Outcome outcome = Kuku({"report", "--dir", dir.path(), "--out", link});
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  // A new file renamed onto the path given would have taken the link's place and left the old page
  // behind it unchanged.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_THAT(ReadText(file), HasSubstr("まだ練習の記録がありません。"));
  EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0640));
  // The listing is of the folder the link leads to, so a temporary file left beside the real page
  // is caught.
  EXPECT_EQ(testing::FolderNames(file.parent_path()), std::set<std::string>{"page.html"});
}

TEST(ReportCommandTest, OutDashPrintsThePageItself) {
  testing::ScratchFolder dir;
  ASSERT_EQ(Kuku({"report", "--dir", dir.path()}).code, 0);
  const std::string page = ReadText(dir.path() / "report.html");
  // The page is removed so that the folder is empty again and the check after the printed run can
  // tell whether that run made anything.
  std::filesystem::remove(dir.path() / "report.html");

  const Outcome printed = Kuku({"report", "--dir", dir.path(), "--out", "-"});
  EXPECT_EQ(printed.code, 0) << printed.err;
  // With "-" the output is the page alone, equal to the file's text, with no line giving a path.
  EXPECT_EQ(printed.out, page);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // no file named "-" or anything else
  // A page sent to standard output leaves no file to open, so the two options together are refused
  // with code 2.
  const Outcome opened = Kuku({"report", "--dir", dir.path(), "--out", "-", "--open"});
  EXPECT_EQ(opened.code, 2);
  EXPECT_THAT(opened.err, HasSubstr("'--open'"));
}

TEST(ReportCommandTest, ADataFolderNotMadeYetHasAReportOfNoPracticeAndIsNotMade) {
  testing::ScratchFolder home;
  const char* before = std::getenv("XDG_DATA_HOME");
  // The value is copied because the pointer from getenv may no longer hold the old text once
  // setenv has run. Afterwards the pointer serves only to tell whether the variable was set.
  const std::string kept = before != nullptr ? before : "";
  ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  const std::filesystem::path page = home.path() / "page.html";
  // Without --dir or --child the run falls back to the data folder under XDG_DATA_HOME, which does
  // not exist at this point.
  const Outcome printed = Kuku({"report", "--out", "-"});
  const Outcome written = Kuku({"report", "--out", page});
  if (before != nullptr) ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
  if (before == nullptr) ::unsetenv("XDG_DATA_HOME");

  EXPECT_EQ(printed.code, 0) << printed.err;
  EXPECT_THAT(printed.out, HasSubstr("まだ練習の記録がありません。"));
  EXPECT_EQ(written.code, 0) << written.err;
  EXPECT_EQ(ReadText(page), printed.out);
  // The page is the only name in the folder, so neither run created the data folder it looked for.
  EXPECT_EQ(testing::FolderNames(home.path()), std::set<std::string>{"page.html"});
}

// The local day now, as the page writes the day it was made.
std::string MadeToday() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  // tm_year counts from 1900 and tm_mon from 0, and nothing is padded: values of 125, 4 and 3 give
  // 2025年5月3日.
  return std::to_string(parts.tm_year + 1900) + "年" + std::to_string(parts.tm_mon + 1) + "月" +
         std::to_string(parts.tm_mday) + "日";
}

TEST(ReportCommandTest, AChildsReportCarriesTheNameAndTheDayItWasMade) {
  testing::ScratchFolder home;
  const char* before = std::getenv("XDG_DATA_HOME");
  const std::string kept = before != nullptr ? before : "";
  ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  // This is where --child looks: the name is a folder under kuku/children in the data folder.
  const std::filesystem::path hana = home.path() / "kuku" / "children" / "はな";
  std::filesystem::create_directories(hana);
  std::ofstream(hana / "history.csv") << "time,set,round,question,fact,wrong,right,seconds\n"
                                         "2025-05-03T17:00:00,2,1,1,2x1,1,1,2.0\n";
  // The day is taken on both sides of the run, and a match with either is accepted below.
  const std::string day_before = MadeToday();
  const Outcome outcome = Kuku({"report", "--child", "はな", "--out", "-"});
  const std::string day_after = MadeToday();
  if (before != nullptr) ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
  if (before == nullptr) ::unsetenv("XDG_DATA_HOME");

  // An ASSERT leaves the test at once, so it comes only after the environment has been put back
  // for the tests that follow.
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_THAT(outcome.out, HasSubstr("<h1>はなさん：九九の練習のようす</h1>"));
  // The run may pass midnight.
  EXPECT_THAT(outcome.out, ::testing::AnyOf(HasSubstr("<span class=\"made\">" + day_before),
                                            HasSubstr("<span class=\"made\">" + day_after)));
  // A run folder named by --dir has no child's name to give.
  const Outcome by_folder = Kuku({"report", "--dir", hana.string(), "--out", "-"});
  // The opening tag stands directly before the heading, so a name in front of it would fail the
  // match even though the folder itself is called はな.
  EXPECT_THAT(by_folder.out, HasSubstr("<h1>九九の練習のようす</h1>"));
  EXPECT_THAT(by_folder.out, HasSubstr("<span class=\"made\">"));
}

TEST(ReportCommandTest, ALogThatIsAPipeIsUnreadableAndHoldsNothingUp) {
  testing::ScratchFolder dir;
  const std::filesystem::path log = dir.path() / "history.csv";
  ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0);
  // The command runs on its own thread so that the wait can be limited. The lambda holds the
  // folder by reference, which is sound because get() below ends the run before the folder goes
  // away.
  std::future<Outcome> report = std::async(std::launch::async, [&dir] {
    return Kuku({"report", "--dir", dir.path()});
  });
  if (report.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    // The report waits for a writer: one comes and goes, so that the test can end.
    const int writer = ::open(log.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    // This failure does not end the test, so the result is still collected below.
    ADD_FAILURE() << "the report still waits on a pipe after 20 s";
  }
  const Outcome outcome = report.get();
  EXPECT_EQ(outcome.code, 1);
  EXPECT_THAT(outcome.err, HasSubstr("cannot read " + log.string()));
  // A log that cannot be read must not pass for an empty one, so no page is written at all.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "report.html"));
}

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
