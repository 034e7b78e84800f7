#include "report/class_overview.h"

#include <algorithm>
#include <map>

#include "records/child_record.h"
#include "records/practice_log_lines.h"
#include "records/progress_file.h"
#include "report/record_page.h"

namespace kuku {

namespace {

// The empty first member marks the entry as skipped; MakeClassOverview tells the two kinds apart
// by it.
ClassEntry Skip(const std::string& source, SkippedFile::Why why, std::string detail) {
  return ClassEntry{std::nullopt, SkippedFile{source, why, std::move(detail)}};
}

SkippedFile::Why WhyOf(RecordReading::Problem problem) {
  switch (problem) {
    case RecordReading::Problem::kNewerFormat:
      return SkippedFile::Why::kNewerFormat;
    case RecordReading::Problem::kDamaged:
      return SkippedFile::Why::kDamaged;
    default:
      return SkippedFile::Why::kNotARecord;
  }
}

}  // namespace

ClassEntry UnreadableEntry(const std::string& source, const std::string& reason) {
  return Skip(source, SkippedFile::Why::kUnreadable, reason);
}

ClassEntry ReadClassEntry(const std::string& source, std::string_view page,
                          const ChildNameCheck& name_ok) {
  RecordReading reading = ReadRecord(page);
  if (reading.problem != RecordReading::Problem::kNone) {
    return Skip(source, WhyOf(reading.problem), source + " " + ProblemWords(reading));
  }
  const ChildRecord& record = reading.record;
  std::optional<std::string> name;
  if (!record.child.empty() && !(name = name_ok(record.child))) {
    return Skip(source, SkippedFile::Why::kBadName,
                source + ": the record's child is not named as a child can be");
  }
  ClassChild child;
  child.name = name.value_or(record.child);
  child.source = source;
  child.exported = record.exported;
  // Records without a name are told apart by when they were made and what they hold.
  child.identity = child.name;
  if (record.child.empty()) {
    child.identity = "\n" + record.exported;
    for (const CarriedFile& file : record.files) {
      child.identity += " " + file.name + " " + std::to_string(file.bytes.size());
    }
  }

  PracticeHistory history;
  const ProgressSummary summary = SummarizeRecord(record, &history);
  child.last_practice = summary.last_practice;
  for (int n = 1; n <= kProblemCount; ++n) {
    const ProblemRecord problem = BuiltInProblem(n);
    const FactProgress& fact = summary.Fact(problem.multiplicand, problem.multiplier);
    child.facts[static_cast<size_t>(n)] = fact.state;
    child.mistakes[static_cast<size_t>(n)] = std::max(0, fact.lifetime_mistakes);
    child.recent[static_cast<size_t>(n)] = fact.recent_wrong;
    ++child.counts[static_cast<size_t>(fact.state)];
  }
  if (child.last_practice) {
    const CalendarDate first = AddDays(child.last_practice->date, 1 - kPeriodDays);
    for (const LoggedRound& round : history.rounds) {
      if (round.remaining == 0 && !(round.at.date < first)) {
        child.finished_days.push_back(round.at.date);
      }
    }
  }
  return ClassEntry{std::move(child), {}};
}

int RecordOfFact(int multiplicand, int multiplier) {
  for (int n = 1; n <= kProblemCount; ++n) {
    const ProblemRecord p = BuiltInProblem(n);
    if (p.multiplicand == multiplicand && p.multiplier == multiplier) return n;
  }
  return 0;
}

ClassOverview MakeClassOverview(std::vector<ClassEntry> entries) {
  ClassOverview overview;
  // Of one child's records, the one made last.
  std::map<std::string, size_t> kept;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].child) continue;
    const ClassChild& child = *entries[i].child;
    const auto [at, fresh] = kept.try_emplace(child.identity, i);
    if (fresh) continue;
    ClassEntry& other = entries[at->second];
    const bool newer = child.exported > other.child->exported;
    ClassEntry& dropped = newer ? other : entries[i];
    const ClassChild& stays = newer ? child : *other.child;
    const std::string name = dropped.child->name;
    dropped.skipped = {dropped.child->source, SkippedFile::Why::kSecondCopy,
                       dropped.child->source + ": a second record of " +
                           (name.empty() ? std::string("the same practice") : name) +
                           "; the one made last, " + stays.source + ", is used"};
    dropped.child.reset();
    if (newer) at->second = i;
  }
  for (ClassEntry& entry : entries) {
    if (!entry.child) {
      overview.skipped.push_back(std::move(entry.skipped));
      continue;
    }
    const ClassChild& child = *entry.child;
    if (child.last_practice &&
        (!overview.last_day || *overview.last_day < child.last_practice->date)) {
      overview.last_day = child.last_practice->date;
    }
    overview.children.push_back(std::move(*entry.child));
  }
  entries.clear();

  for (ClassChild& child : overview.children) {
    for (int n = 1; n <= kProblemCount; ++n) {
      const size_t i = static_cast<size_t>(n);
      if (child.facts[i] == FactState::kStillMissed) ++overview.still_missed[i];
      if (child.facts[i] != FactState::kNotYetPractised) ++overview.practised[i];
      overview.mistakes[i] += child.mistakes[i];
      overview.recent[i] += child.recent[i];
    }
    if (overview.last_day) {
      const CalendarDate first = AddDays(*overview.last_day, 1 - kPeriodDays);
      child.finished_recently = static_cast<int>(
          std::count_if(child.finished_days.begin(), child.finished_days.end(),
                        [&first](const CalendarDate& day) { return !(day < first); }));
    }
    if (child.last_practice && overview.last_day) {
      child.days_behind = DaysBetween(child.last_practice->date, *overview.last_day);
    }
    child.stalled = child.days_behind < 0 || child.days_behind >= kClassStalledDays;
  }
  std::stable_sort(overview.children.begin(), overview.children.end(),
                   [](const ClassChild& a, const ClassChild& b) {
                     if (a.StillMissed() != b.StillMissed())
                       return a.StillMissed() > b.StillMissed();
                     if (a.stalled != b.stalled) return a.stalled;
                     return a.name < b.name;
                   });

  const int children = overview.Children();
  overview.hardest_floor = std::min(
      children, std::max(kClassHardestFloorLeast,
                         (children + kClassHardestFloorShare - 1) / kClassHardestFloorShare));
  for (int n = 1; n <= kProblemCount; ++n) {
    const size_t i = static_cast<size_t>(n);
    if (overview.still_missed[i] > 0 && overview.practised[i] >= overview.hardest_floor) {
      overview.hardest.push_back(n);
    }
  }
  std::stable_sort(overview.hardest.begin(), overview.hardest.end(), [&overview](int a, int b) {
    const size_t x = static_cast<size_t>(a), y = static_cast<size_t>(b);
    // missed / practised, compared without division.
    const long share_x = long{overview.still_missed[x]} * overview.practised[y];
    const long share_y = long{overview.still_missed[y]} * overview.practised[x];
    if (share_x != share_y) return share_x > share_y;
    if (overview.still_missed[x] != overview.still_missed[y]) {
      return overview.still_missed[x] > overview.still_missed[y];
    }
    return overview.mistakes[x] > overview.mistakes[y];
  });
  if (overview.hardest.size() > static_cast<size_t>(kClassHardestCount)) {
    overview.hardest.resize(static_cast<size_t>(kClassHardestCount));
  }
  return overview;
}

}  // namespace kuku
