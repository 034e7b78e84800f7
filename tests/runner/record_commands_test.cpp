// kuku export and kuku import: a child's record carried to another folder and back, nothing
// lost on the way, and a record that cannot be trusted refused with nothing changed; the
// record's language and file name, and the child's folder a named record goes into.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <map>
#include <optional>

#include "records/child_record.h"
#include "records/progress_file.h"
#include "report/record_page.h"
#include "report/report_page.h"
#include "support/command_line_run.h"
#include "support/test_support.h"

namespace kuku {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::ReadText;
using testing::ScopedEnvironment;
using testing::ScratchFolder;
using Outcome = testing::CommandOutcome;

Outcome Kuku(const std::vector<std::string>& arguments) {
  return testing::RunKukuCommand(arguments);
}

constexpr const char* kHeader = "time,set,round,question,fact,wrong,right,seconds\n";
const std::string kMonday = std::string(kHeader) +
                            "2025-05-05T17:00:10,2,1,1,2x3,0,1,2.1\n"
                            "2025-05-05T17:00:15,2,1,2,2x4,1,1,4.0\n";
const std::string kTuesday = std::string(kHeader) + "2025-05-06T17:00:10,7,1,1,7x8,2,1,9.5\n";

std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

std::vector<uint8_t> Progress(int mistakes_on_7x8) {
  ScratchFolder scratch;
  ProblemTable table;
  for (int n = 1; n <= kProblemCount; ++n) table[n] = BuiltInProblem(n);
  table[62].mistakes = static_cast<int16_t>(mistakes_on_7x8);
  WriteProgress(Files(scratch.path()), table, 1, kProblemCount);
  return scratch.Read("test.dat");
}

void SetSavedHoursAgo(const ScratchFolder& folder, const std::string& name, int hours) {
  fs::last_write_time(folder.path() / name,
                      fs::file_time_type::clock::now() - std::chrono::hours(hours));
}

// Every file of a folder with its bytes.
std::map<std::string, std::vector<uint8_t>> Contents(const ScratchFolder& folder) {
  std::map<std::string, std::vector<uint8_t>> contents;
  for (const std::string& name : testing::FolderNames(folder.path())) {
    contents[name] = folder.Read(name);
  }
  return contents;
}

std::string Export(const ScratchFolder& from, const ScratchFolder& to) {
  const std::string record = (to.path() / "record.html").string();
  const Outcome outcome = Kuku({"export", "--dir", from.path().string(), "--out", record});
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(outcome.out, record + "\n");
  return record;
}

TEST(RecordCommands, IntoAnEmptyFolderTheFilesComeByteForByteAndASecondImportChangesNothing) {
  ScratchFolder home, school, carried;
  home.Write("test.dat", Progress(3));
  home.Write("history.csv", Bytes(kMonday + "2025-05-05T17:01:0"));  // its last line cut
  const std::string record = Export(home, carried);

  Outcome outcome = Kuku({"import", record, "--dir", school.path().string()});
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(Contents(school), Contents(home));

  outcome = Kuku({"import", record, "--dir", school.path().string()});
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_THAT(outcome.out, HasSubstr("nothing changed"));
  EXPECT_EQ(Contents(school), Contents(home));
}

TEST(RecordCommands, IntoAFolderWithPracticeTheLogsAreUnitedAndTheProgressSavedLastIsKept) {
  ScratchFolder home, school, carried;
  home.Write("test.dat", Progress(3));
  home.Write("history.csv", Bytes(kTuesday));
  school.Write("test.dat", Progress(1));
  school.Write("history.csv", Bytes(kMonday));
  SetSavedHoursAgo(school, "test.dat", 30);  // the school's progress is a day older
  const std::string record = Export(home, carried);

  Outcome outcome = Kuku({"import", record, "--dir", school.path().string()});
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  std::map<std::string, std::vector<uint8_t>> after = Contents(school);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after["history.csv"], Bytes(kMonday + "2025-05-06T17:00:10,7,1,1,7x8,2,1,9.5\n"));
  EXPECT_EQ(after["test.dat"], Progress(3));
  const std::string backup = std::prev(after.end())->first;
  EXPECT_THAT(backup, ::testing::StartsWith("test.dat.backup-"));
  EXPECT_EQ(after[backup], Progress(1));

  outcome = Kuku({"import", record, "--dir", school.path().string()});
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(Contents(school), after);

  // Carried back home, where the progress is the school's own: home keeps its own.
  const std::string back = Export(school, carried);
  home.Write("test.dat", Progress(5));
  outcome = Kuku({"import", back, "--dir", home.path().string()});
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  after = Contents(home);
  EXPECT_EQ(after["test.dat"], Progress(5));
  EXPECT_EQ(after["history.csv"], Contents(school)["history.csv"]);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(std::prev(after.end())->second, Progress(3));
}

TEST(RecordCommands, ADamagedCutEditedOrNewerRecordIsRefusedAndNothingChanges) {
  ScratchFolder home, school, carried;
  home.Write("test.dat", Progress(3));
  home.Write("history.csv", Bytes(kTuesday));
  school.Write("history.csv", Bytes(kMonday));
  const std::string page = ReadText(Export(home, carried));
  const size_t coded = page.find('\n', page.find("file test.dat")) + 1;
  std::string flipped = page;
  flipped[coded + 5] = flipped[coded + 5] == 'A' ? 'B' : 'A';
  std::string newer = page;
  newer.replace(newer.find("kuku-record 1"), 13, "kuku-record 2");
  const std::pair<std::string, std::string> cases[] = {
      {flipped, "is damaged"},
      {page.substr(0, coded + 40), "is damaged"},
      // Cut before its block, in the report the page shows: damaged too, and what to do.
      {page.substr(0, page.find("<h2>")),
       "is damaged (it is cut short): make the record again with kuku export"},
      {newer, "newer kuku"},
      {"<!DOCTYPE html>\n<p>hello</p>\n", "is not a child's record"},
  };
  const auto before = Contents(school);
  for (const auto& [text, words] : cases) {
    carried.Write("bad.html", Bytes(text));
    const Outcome outcome =
        Kuku({"import", (carried.path() / "bad.html").string(), "--dir", school.path().string()});
    EXPECT_EQ(outcome.code, 2) << words;
    EXPECT_THAT(outcome.err, HasSubstr(words));
    EXPECT_THAT(outcome.err, HasSubstr("nothing was changed"));
    EXPECT_EQ(Contents(school), before) << words;
  }
}

TEST(RecordCommands, ANameThatIsNotAChildsIsRefusedAtExportAndAtImport) {
  ScratchFolder school, carried;
  Outcome outcome = Kuku({"export", "--child", "<script>alert(1)</script>"});
  EXPECT_EQ(outcome.code, 2);
  EXPECT_THAT(outcome.err, HasSubstr("kuku export"));

  const ChildRecord forged{"<script>x", "2025-05-01T10:00:00Z", {{"history.csv", kMonday, ""}}};
  carried.Write("forged.html", Bytes("<html>\n" + RecordBlock(forged)));
  outcome =
      Kuku({"import", (carried.path() / "forged.html").string(), "--dir", school.path().string()});
  EXPECT_EQ(outcome.code, 2);
  EXPECT_THAT(outcome.err, HasSubstr("not a child's name"));
  EXPECT_TRUE(testing::FolderNames(school.path()).empty());
}

TEST(RecordCommands, TheRecordIsTheReportWithTheChildsNameAndAPolicyThatForbidsConnections) {
  ScratchFolder home, carried;
  home.Write("test.dat", Progress(3));
  home.Write("history.csv", Bytes(kMonday));
  std::string page = ReadText(Export(home, carried));
  EXPECT_THAT(page, HasSubstr("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
                              "'none';"));
  EXPECT_THAT(std::string(kSealedPagePolicy), ::testing::Not(HasSubstr("connect-src")));

  // Without the policy and the block, the page is the report of the same folder.
  const Outcome report = Kuku({"report", "--dir", home.path().string(), "--out",
                               (carried.path() / "report.html").string()});
  ASSERT_EQ(report.code, 0) << report.err;
  const size_t policy = page.find("<meta http-equiv");
  page.erase(policy, page.find('\n', policy) + 1 - policy);
  const size_t block = page.find(kRecordBlockOpening);
  page.erase(block, page.find("</body>") - block);
  EXPECT_EQ(page, ReadText(carried.path() / "report.html"));
}

TEST(RecordCommands, TheRecordSpeaksTheLanguageAskedForThenKukuLangThenTheFoldersOwn) {
  ScratchFolder home, carried;
  home.Write("history.csv", Bytes(kMonday));
  struct Case {
    const char* option;               // --lang's value, or none
    std::optional<std::string> lang;  // KUKU_LANG
    const char* kept;                 // the folder's language file, or none
    const char* spoken;
  };
  const Case cases[] = {
      {"ja", "en", "en", "ja"},
      {"en", "ja", "ja", "en"},
      {nullptr, "ja", "en", "ja"},
      {nullptr, "en", "ja", "en"},
      {nullptr, std::nullopt, "en", "en"},
      {nullptr, "", "en", "en"},
      {nullptr, std::nullopt, nullptr, "ja"},
      {nullptr, "en", nullptr, "en"},
  };
  const std::string record = (carried.path() / "record.html").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("--lang ") + (c.option ? c.option : "-") + ", KUKU_LANG " +
                 c.lang.value_or("unset") + ", kept " + (c.kept ? c.kept : "-"));
    std::error_code ignored;
    std::filesystem::remove(home.path() / "language", ignored);
    if (c.kept) home.Write("language", Bytes(std::string(c.kept) + "\n"));
    ScopedEnvironment lang("KUKU_LANG", c.lang);
    std::vector<std::string> arguments = {"export", "--dir", home.path().string(), "--out", record};
    if (c.option) arguments.insert(arguments.end(), {"--lang", c.option});
    const Outcome outcome = Kuku(arguments);
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    const std::string page = ReadText(record);
    const size_t html = page.find("<html lang=\"");
    ASSERT_NE(html, std::string::npos);
    EXPECT_EQ(page.substr(html, page.find('>', html) + 1 - html),
              std::string("<html lang=\"") + c.spoken + "\">");
  }
}

// Today's date as the computer's clock gives it here, YYYY-MM-DD.
std::string LocalDate() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  return text;
}

TEST(RecordCommands, WithoutOutTheRecordIsKukuNameDateHtmlInTheCurrentFolder) {
  ScratchFolder data, here;
  ScopedEnvironment data_home("XDG_DATA_HOME", data.path().string());
  const fs::path hana = data.path() / "kuku" / "children" / "Hana";
  fs::create_directories(hana);
  std::ofstream(hana / "history.csv") << kMonday;
  data.Write("kuku/history.csv", Bytes(kTuesday));
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"export", "--child", "Hana"}, "kuku-Hana-"},
      {{"export"}, "kuku-"},
  };
  for (const auto& [arguments, begins] : cases) {
    SCOPED_TRACE(begins);
    const std::string before = LocalDate();
    const Outcome outcome = testing::RunKukuCommand(arguments, here.path());
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    // A run over midnight may take either day.
    const std::string name = outcome.out.substr(0, outcome.out.find('\n'));
    EXPECT_TRUE(name == begins + before + ".html" || name == begins + LocalDate() + ".html")
        << name;
    EXPECT_EQ(outcome.out, name + "\n");
    EXPECT_TRUE(fs::is_regular_file(here.path() / name)) << name;
  }
}

TEST(RecordCommands, WithoutDirOrChildANamedRecordGoesIntoTheFolderOfTheChildItNames) {
  ScratchFolder data, carried;
  ScopedEnvironment data_home("XDG_DATA_HOME", data.path().string());
  const fs::path kuku = data.path() / "kuku";
  const std::pair<std::string, fs::path> cases[] = {
      {"Hana", kuku / "children" / "Hana"},
      {"はな子", kuku / "children" / "はな子"},
      {"", kuku},  // a record without a name: the data folder's own child
  };
  for (const auto& [child, folder] : cases) {
    SCOPED_TRACE(child);
    const ChildRecord record{child, "2025-05-06T10:00:00Z", {{"history.csv", kTuesday, ""}}};
    const std::string page = RecordPage(record);
    carried.Write("record.html", Bytes(page));
    const Outcome outcome = Kuku({"import", (carried.path() / "record.html").string()});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(ReadText(folder / "history.csv"), kTuesday);
    // Nothing in the data folder's own child, nor in another child's folder.
    if (!child.empty()) {
      EXPECT_FALSE(fs::exists(kuku / "history.csv"));
    }
    EXPECT_EQ(testing::FolderNames(kuku / "children"),
              (child.empty() ? std::set<std::string>{"Hana", "はな子"}
                             : std::set<std::string>{"Hana", child}));
  }
}

// A record's page carrying `record`, every checksum right.
std::string WriteRecordPage(const ScratchFolder& folder, const std::string& name,
                            const ChildRecord& record) {
  folder.Write(
      name, Bytes("<!DOCTYPE html>\n<p>report</p>\n" + RecordBlock(record) + "</body>\n</html>\n"));
  return (folder.path() / name).string();
}

// Export A, practise, export B; A then B imported elsewhere: the progress saved last is B's,
// by the time each record carries, which the imported file is given.
TEST(RecordCommands, TheSaveTimeTravelsWithTheRecordAndTheLaterProgressWins) {
  ScratchFolder home, school, carried;
  home.Write("test.dat", Progress(1));
  home.Write("history.csv", Bytes(kMonday));
  SetSavedHoursAgo(home, "test.dat", 48);
  const std::string a = (carried.path() / "a.html").string();
  ASSERT_EQ(Kuku({"export", "--dir", home.path().string(), "--out", a}).code, 0);
  home.Write("test.dat", Progress(4));  // practised since, saved now
  const std::string b = (carried.path() / "b.html").string();
  ASSERT_EQ(Kuku({"export", "--dir", home.path().string(), "--out", b}).code, 0);

  Outcome outcome = Kuku({"import", a, "--dir", school.path().string()});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  const auto a_saved = fs::last_write_time(home.path() / "test.dat") - std::chrono::hours(47);
  EXPECT_LT(fs::last_write_time(school.path() / "test.dat"), a_saved);
  outcome = Kuku({"import", b, "--dir", school.path().string()});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_THAT(outcome.out, HasSubstr("the record's, saved later"));
  EXPECT_EQ(school.Read("test.dat"), Progress(4));
  // A's progress is kept beside it, under A's save time.
  const auto after = Contents(school);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(std::prev(after.end())->second, Progress(1));
}

// A log saved with CR LF line ends by an editor, imported beside the same practice in LF:
// each line once.
TEST(RecordCommands, LogLinesThatDifferOnlyInTheirLineEndAreOneLine) {
  ScratchFolder home, school, carried;
  std::string crlf;
  for (const char c : kMonday + "2025-05-06T17:00:10,7,1,1,7x8,2,1,9.5\n") {
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  }
  home.Write("history.csv", Bytes(crlf));
  school.Write("history.csv", Bytes(kMonday));
  const Outcome outcome = Kuku({"import", Export(home, carried), "--dir", school.path().string()});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(ReadText(school.path() / "history.csv"),
            kMonday + "2025-05-06T17:00:10,7,1,1,7x8,2,1,9.5\n");
}

// A record whose every line end became CR LF on the way (e-mail, Windows) is taken whole.
TEST(RecordCommands, ARecordWithCrLfLineEndsIsTakenByteForByte) {
  ScratchFolder home, school, carried;
  home.Write("test.dat", Progress(3));
  home.Write("history.csv", Bytes(kMonday));
  const std::string page = ReadText(Export(home, carried));
  std::string crlf;
  for (const char c : page) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  carried.Write("mailed.html", Bytes(crlf));
  const Outcome outcome =
      Kuku({"import", (carried.path() / "mailed.html").string(), "--dir", school.path().string()});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(Contents(school), Contents(home));
}

// Records the drill could not use, or whose save times are no time, are refused before
// anything changes (not even the child's folder is made).
TEST(RecordCommands, ARecordTheDrillWouldRefuseOrWithSaveTimesThatAreNoTimeIsRefused) {
  ScratchFolder school, carried;
  school.Write("history.csv", Bytes(kMonday));
  const auto before = Contents(school);
  const std::string big(size_t{17} << 20, '\0');
  const struct {
    const char* what;
    ChildRecord record;
    const char* words;
  } cases[] = {
      {"a 17 MiB test.dat", {"", "2025-05-01T10:00:00Z", {{"test.dat", big, ""}}}, "longer than"},
      {"zzzz", {"", "2025-05-01T10:00:00Z", {{"test.dat", "x", "zzzz"}}}, "is damaged"},
      {"../../evil", {"", "2025-05-01T10:00:00Z", {{"test.dat", "x", "../../evil"}}}, "is damaged"},
      {"an escape",
       {"", "2025-05-01T10:00:00Z", {{"test.dat", "x", "\x1b]2;owned\a"}}},
       "is damaged"},
  };
  for (const auto& c : cases) {
    const std::string page = WriteRecordPage(carried, "bad.html", c.record);
    Outcome outcome = Kuku({"import", page, "--dir", school.path().string()});
    EXPECT_EQ(outcome.code, 2) << c.what << ": " << outcome.err;
    EXPECT_THAT(outcome.err, HasSubstr(c.words)) << c.what;
    EXPECT_THAT(outcome.err, HasSubstr("nothing was changed")) << c.what;
    EXPECT_EQ(outcome.err.find('\x1b'), std::string::npos) << c.what;
    EXPECT_EQ(Contents(school), before) << c.what;

    const fs::path data = fs::path(std::getenv("XDG_DATA_HOME")) / "kuku" / "children" / "mika";
    fs::remove_all(data);
    outcome = Kuku({"import", page, "--child", "mika"});
    EXPECT_EQ(outcome.code, 2) << c.what;
    EXPECT_FALSE(fs::exists(data)) << c.what;
  }
}

// A folder where test.dat should be: the import says it cannot write and changes nothing,
// the log included, which it would otherwise have united first.
TEST(RecordCommands, AnImportThatCannotCompleteLeavesTheFolderAsItWas) {
  ScratchFolder home, school, carried;
  home.Write("test.dat", Progress(3));
  home.Write("history.csv", Bytes(kTuesday));
  const std::string record = Export(home, carried);
  school.Write("history.csv", Bytes(kMonday));
  fs::create_directory(school.path() / "test.dat");
  const Outcome outcome = Kuku({"import", record, "--dir", school.path().string()});
  EXPECT_EQ(outcome.code, 1);
  EXPECT_THAT(outcome.err, HasSubstr("test.dat is not a file; nothing was changed"));
  EXPECT_EQ(testing::FolderNames(school.path()),
            (std::set<std::string>{"history.csv", "test.dat"}));
  EXPECT_EQ(ReadText(school.path() / "history.csv"), kMonday);
  EXPECT_TRUE(fs::is_empty(school.path() / "test.dat"));
}

// A page a browser saved as one file has lost the record: the message says so and what to
// send; a record's page cut before its record is damaged, not something else.
TEST(RecordCommands, AOneFileCopyAndACutPageAreToldForWhatTheyAre) {
  ScratchFolder home, school, carried;
  home.Write("history.csv", Bytes(kMonday));
  const std::string page = ReadText(Export(home, carried));
  const std::pair<std::string, std::string> cases[] = {
      {"From: <Saved by Blink>\r\nMIME-Version: 1.0\r\nContent-Type: multipart/related;\r\n\r\n" +
           page.substr(0, page.find("<script")),
       "send the record file itself"},
      {page.substr(0, page.find("<script") - 200), "is damaged (it is cut short)"},
  };
  for (const auto& [text, words] : cases) {
    carried.Write("bad.html", Bytes(text));
    const Outcome outcome =
        Kuku({"import", (carried.path() / "bad.html").string(), "--dir", school.path().string()});
    EXPECT_EQ(outcome.code, 2) << words;
    EXPECT_THAT(outcome.err, HasSubstr(words));
    EXPECT_TRUE(testing::FolderNames(school.path()).empty()) << words;
  }
}

// DATA CLEAR's kept progress is brought back by kuku import --before-clear; the progress it
// replaces (a set played since the clear) is kept beside it, and a second time changes nothing.
TEST(RecordCommands, TheProgressBeforeDataClearComesBack) {
  ScratchFolder folder;
  folder.Write("test.dat", Progress(4));
  ClearProgress(Files(folder.path()));
  folder.Write("test.dat", Progress(1));  // played since
  // The parents' report says how to bring it back, while there is something to bring back.
  const auto report = [&folder] {
    return Kuku({"report", "--dir", folder.path().string(), "--lang", "en", "--out", "-"}).out;
  };
  EXPECT_THAT(report(), HasSubstr("run kuku import --before-clear"));
  Outcome outcome = Kuku({"import", "--before-clear", "--dir", folder.path().string()});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_THAT(outcome.out, HasSubstr("test.dat: as it was before DATA CLEAR; the one it "
                                     "replaced kept as test.dat.backup-"));
  EXPECT_EQ(folder.Read("test.dat"), Progress(4));
  EXPECT_THAT(report(), Not(HasSubstr("before-clear")));
  auto after = Contents(folder);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after["test.dat.before-clear"], Progress(4));  // the kept file stays
  EXPECT_THAT(std::next(after.begin())->first, ::testing::StartsWith("test.dat.backup-"));
  EXPECT_EQ(std::next(after.begin())->second, Progress(1));

  outcome = Kuku({"import", "--before-clear", "--dir", folder.path().string()});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_THAT(outcome.out, HasSubstr("nothing changed"));
  EXPECT_EQ(Contents(folder), after);

  ScratchFolder never;
  outcome = Kuku({"import", "--before-clear", "--dir", never.path().string()});
  EXPECT_EQ(outcome.code, 1);
  EXPECT_THAT(outcome.err, HasSubstr("DATA CLEAR was not chosen"));
}

}  // namespace
}  // namespace kuku
