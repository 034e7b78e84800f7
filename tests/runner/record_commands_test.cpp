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

}  // namespace
}  // namespace kuku
