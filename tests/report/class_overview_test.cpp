// The class overview put together from children's records: which facts it shows a teacher
// first.
#include "report/class_overview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/child_record.h"
#include "records/progress_file.h"
#include "report/record_page.h"
#include "support/test_support.h"

namespace kuku {
namespace {

constexpr const char* kHeader = "time,set,round,question,fact,wrong,right,seconds\n";

int RecordOf(int multiplicand, int multiplier) {
  for (int n = 1; n <= kProblemCount; ++n) {
    const ProblemRecord p = BuiltInProblem(n);
    if (p.multiplicand == multiplicand && p.multiplier == multiplier) return n;
  }
  return 0;
}

// A child's record whose progress file counts these mistakes, fact by fact.
ClassEntry Child(const std::string& name, const std::string& log_lines,
                 const std::vector<std::pair<int, int>>& mistakes) {
  testing::ScratchFolder scratch;
  ProblemTable table;
  for (int n = 1; n <= kProblemCount; ++n) table[n] = BuiltInProblem(n);
  for (const auto& [record, count] : mistakes) table[record].mistakes = static_cast<int16_t>(count);
  WriteProgress(Files(scratch.path()), table, 1, kProblemCount);
  const std::vector<uint8_t> progress = scratch.Read("test.dat");
  const ChildRecord record{name,
                           "2025-05-06T10:00:00Z",
                           {{"test.dat", std::string(progress.begin(), progress.end()), ""},
                            {"history.csv", kHeader + log_lines, ""}}};
  return ReadClassEntry(name + ".html", RecordPage(record),
                        [](const std::string& name) { return std::optional<std::string>(name); });
}

TEST(ClassOverviewTest, OfFactsMissedByAsManyChildrenTheOneWithMoreMistakesComesFirst) {
  // Every child practised 2x3, 3x4 and 6x7 and missed each on that day: a tie of three
  // children, which the mistakes break, 6x7 having the most though the drill asks it last.
  const int two_three = RecordOf(2, 3), three_four = RecordOf(3, 4), six_seven = RecordOf(6, 7);
  ASSERT_LT(two_three, three_four);
  ASSERT_LT(three_four, six_seven);
  const std::string log =
      "2025-05-05T17:00:10,2-9,1,1,2x3,1,1,5.0\n"
      "2025-05-05T17:00:20,2-9,1,2,3x4,1,1,5.0\n"
      "2025-05-05T17:00:30,2-9,1,3,6x7,1,1,5.0\n";
  const std::vector<std::pair<int, int>> mistakes = {
      {two_three, 2}, {three_four, 1}, {six_seven, 3}};
  std::vector<ClassEntry> entries;
  for (const char* name : {"hana", "ken", "yui"}) entries.push_back(Child(name, log, mistakes));
  const ClassOverview overview = MakeClassOverview(std::move(entries));
  ASSERT_EQ(overview.children.size(), 3u);
  EXPECT_EQ(overview.hardest, (std::vector<int>{six_seven, two_three, three_four}));
}

}  // namespace
}  // namespace kuku
