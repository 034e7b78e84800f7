// Two practice logs made one: every line once, in time order, and nothing changed the second
// time.
#include "records/log_union.h"

#include <gtest/gtest.h>

namespace kuku {
namespace {

constexpr const char* kHeader = "time,set,round,question,fact,wrong,right,seconds\n";

// The school's computer and the home tablet, each with a day the other has not seen, and the
// day both have (exported from one, carried to the other).
const std::string kShared = "2025-05-01T10:00:12,2,1,1,2x2,0,1,2.4\n";
const std::string kSchool = std::string(kHeader) + kShared +
                            "2025-05-03T09:00:05,3,1,1,3x4,1,1,5.0\n"
                            "round,2025-05-03T09:00:30,3,1,90,25,8\n";
const std::string kHome = std::string(kHeader) + kShared +
                          "2025-05-02T18:00:07,5,1,1,5x5,0,1,1.9\n"
                          "round,2025-05-02T18:00:40,5,1,100,33,0\n"
                          "2025-05-04T18:00:0";  // cut short by a crash

TEST(UniteLogs, EveryLineOfBothComesOnceInTimeOrder) {
  const std::string united = UniteLogs(kSchool, kHome);
  EXPECT_EQ(united, std::string(kHeader) + kShared +
                        "2025-05-02T18:00:07,5,1,1,5x5,0,1,1.9\n"
                        "round,2025-05-02T18:00:40,5,1,100,33,0\n"
                        "2025-05-04T18:00:0\n"  // its time is cut: it stays where it was
                        "2025-05-03T09:00:05,3,1,1,3x4,1,1,5.0\n"
                        "round,2025-05-03T09:00:30,3,1,90,25,8\n");
  // Either way round, the same log.
  EXPECT_EQ(UniteLogs(kHome, kSchool), united);
}

TEST(UniteLogs, ALogThatHoldsEveryLineAlreadyComesBackUnchanged) {
  const std::string united = UniteLogs(kSchool, kHome);
  EXPECT_EQ(UniteLogs(united, kHome), united);
  EXPECT_EQ(UniteLogs(united, kSchool), united);
  EXPECT_EQ(UniteLogs(kSchool, kSchool), kSchool);
  EXPECT_EQ(UniteLogs(kSchool, ""), kSchool);
  // Even one not in time order, or without its header: nothing to add, nothing rewritten.
  const std::string unordered = "2025-05-03T09:00:05,3,1,1,3x4,1,1,5.0\n" + kShared;
  EXPECT_EQ(UniteLogs(unordered, std::string(kHeader) + kShared), unordered);
}

TEST(UniteLogs, ALineWithoutATimeStaysAfterTheLineBeforeIt) {
  const std::string ours = std::string(kHeader) + "2025-05-02T10:00:00,2,1,1,2x2,0,1,2.0\n" +
                           "garbage\n" + "2025-05-04T10:00:00,2,1,1,2x3,0,1,2.0\n";
  const std::string theirs = std::string(kHeader) + "2025-05-03T10:00:00,2,1,1,2x4,0,1,2.0\n";
  EXPECT_EQ(UniteLogs(ours, theirs), std::string(kHeader) +
                                         "2025-05-02T10:00:00,2,1,1,2x2,0,1,2.0\n"
                                         "garbage\n"
                                         "2025-05-03T10:00:00,2,1,1,2x4,0,1,2.0\n"
                                         "2025-05-04T10:00:00,2,1,1,2x3,0,1,2.0\n");
}

}  // namespace
}  // namespace kuku
