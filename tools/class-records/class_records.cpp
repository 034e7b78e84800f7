// kuku-class-records: a class of made-up children's records, for the class overview's
// benchmark. Each child's record carries the progress file and the practice log of one run
// folder (a year made by make-practice-log, say), the log cut after a share of its lines that
// differs from child to child, so that the children's last days and facts differ.
//
// usage: kuku-class-records FOLDER COUNT OUT_FOLDER
//   Writes OUT_FOLDER/child-00001.html ... , the children named child-00001 ...
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "records/child_record.h"
#include "records/practice_log_lines.h"
#include "records/progress_file.h"
#include "report/record_page.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The log up to the line end after `share` of its bytes.
std::string Cut(const std::string& log, double share) {
  const size_t end = log.find('\n', static_cast<size_t>(static_cast<double>(log.size()) * share));
  return end == std::string::npos ? log : log.substr(0, end + 1);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kuku;
  if (argc != 4) {
    std::fprintf(stderr, "usage: kuku-class-records FOLDER COUNT OUT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const int count = std::atoi(argv[2]);
  const std::filesystem::path out = argv[3];
  std::filesystem::create_directories(out);
  const std::string progress = ReadAll(folder / kProgressFile);
  const std::string log = ReadAll(folder / kPracticeLogFile);
  for (int k = 1; k <= count; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "child-%05d", k);
    // From three fifths of the year to all of it, in steps that repeat every 97 children.
    const double share = 0.6 + 0.4 * ((k * 37) % 97) / 96.0;
    const ChildRecord record{name,
                             "2026-04-07T10:00:00Z",
                             {{std::string(kProgressFile), progress, "2026-04-07T09:00:00Z"},
                              {std::string(kPracticeLogFile), Cut(log, share), ""}}};
    std::ofstream(out / (std::string(name) + ".html"), std::ios::binary) << RecordPage(record);
  }
  return 0;
}
