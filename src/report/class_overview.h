// What a class's records tell a teacher: a row for each child, and for each of the 72 facts how
// many children still miss it. Made from many children's records, each read on its own (so that
// they can be read side by side), then put together.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/practice_history.h"
#include "records/problem_table.h"
#include "report/progress_summary.h"

namespace kuku {

// The facts a teacher is shown first: the largest share of the children who practised them
// still missing them, among the facts enough children practised for the share to tell: at
// least three, and at least a fifth of the class (all of a class smaller than three).
inline constexpr int kClassHardestCount = 10;
inline constexpr int kClassHardestFloorLeast = 3;
inline constexpr int kClassHardestFloorShare = 5;  // one in this many of the class
// A child whose last practice is this many days or more before the class's is flagged.
inline constexpr int kClassStalledDays = 14;

struct ClassChild {
  std::string name;      // empty: a record made without a child's name
  std::string source;    // the file it came from
  std::string exported;  // when the record was made
  std::string identity;  // one child's records share it: the name, or the record itself
  std::optional<LogTime> last_practice;
  // By record number 1..72 (the drill's order).
  std::array<FactState, kProblemCount + 1> facts{};
  std::array<int, kProblemCount + 1> mistakes{};  // from the progress file; 0 without one
  std::array<int, kProblemCount + 1> recent{};    // wrong tries in the last three times asked
  std::array<int, 4> counts{};                    // facts in each FactState
  // The days sets were finished on, in the 30 days up to the child's last practice.
  std::vector<CalendarDate> finished_days;
  int finished_recently = 0;  // in the 30 days up to the class's last practice
  // Days from the child's last practice to the class's; -1 with no practice at all.
  int days_behind = -1;
  bool stalled = false;  // no practice at all, or none for kClassStalledDays before the class's

  int StillMissed() const { return counts[static_cast<size_t>(FactState::kStillMissed)]; }
};

struct SkippedFile {
  enum class Why { kUnreadable, kNotARecord, kDamaged, kNewerFormat, kBadName, kSecondCopy };
  std::string source;
  Why why = Why::kNotARecord;
  std::string detail;  // the reason in full, for standard error
};

// One file of the class: a child, or a file skipped.
struct ClassEntry {
  std::optional<ClassChild> child;
  SkippedFile skipped;
};

// A record's name as a child's name (its composed form), or nothing when it is not one.
using ChildNameCheck = std::function<std::optional<std::string>(const std::string&)>;

// The child whose record is the page `page`, read from `source`.
ClassEntry ReadClassEntry(const std::string& source, std::string_view page,
                          const ChildNameCheck& name_ok);
ClassEntry UnreadableEntry(const std::string& source, const std::string& reason);

struct ClassOverview {
  // Who needs help first: the most facts still missed, of as many the stalled first, then by
  // name.
  std::vector<ClassChild> children;
  std::vector<SkippedFile> skipped;      // in the order the files were given
  std::optional<CalendarDate> last_day;  // the class's last day of practice
  // By record number 1..72: the children who still miss the fact, their mistakes in all.
  std::array<int, kProblemCount + 1> still_missed{};
  std::array<int, kProblemCount + 1> mistakes{};
  std::array<int, kProblemCount + 1> recent{};     // the children's recent wrong tries in all
  std::array<int, kProblemCount + 1> practised{};  // the children who have practised the fact
  // Record numbers of the facts practised by at least `hardest_floor` children, the largest
  // share still missing them first (then the most children, then the most mistakes).
  std::vector<int> hardest;
  int hardest_floor = 0;

  int Children() const { return static_cast<int>(children.size()); }
  // Most of the class has not practised the fact yet.
  bool Unreached(int record) const {
    return 2 * practised[static_cast<size_t>(record)] < Children();
  }
};

// The record number of a fact, 1..72.
int RecordOfFact(int multiplicand, int multiplier);

// Puts the entries together: of two records of one child the one made last is kept and the
// other named as a second copy.
ClassOverview MakeClassOverview(std::vector<ClassEntry> entries);

}  // namespace kuku
