#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "platform/random_generator.h"

namespace kuku {
namespace {

TEST(RandomGeneratorTest, TheFirstValueFromTheStartState) {
  RandomGenerator random;
  EXPECT_EQ(random.State(), 0x050000u);
  EXPECT_NEAR(random.Next(), 0.70555f, 0.00001f);
  EXPECT_EQ(random.State(), 0xB49EC3u);
  EXPECT_EQ(random.Next(), static_cast<float>(0x888E7A) / 16777216.0f);
}

// Bits 8..23 of the state become the exclusive-or of the double's two top 16-bit words.
TEST(RandomGeneratorTest, SeedingSetsTheMiddleBitsAndKeepsTheLowByte) {
  struct Case {
    double value;
    int steps_before;  // to give the state a low byte other than 0
    uint32_t state;
  };
  const Case cases[] = {
      {1.0, 0, 0x3FF000},      // 0x3FF0'0000'0000'0000: 0x3FF0 ^ 0x0000
      {1.0, 1, 0x3FF0C3},      // after 0xB49EC3 the low byte C3 stays
      {36000.0, 1, 0xD4E1C3},  // 0x40E1'9400'0000'0000: 0x40E1 ^ 0x9400
      {-2.5, 0, 0xC00400},     // 0xC004'0000'0000'0000
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    RandomGenerator random;
    for (int i = 0; i < c.steps_before; ++i) random.Step();
    random.Seed(c.value);
    EXPECT_EQ(random.State(), c.state);
  }
  RandomGenerator random;
  random.Seed(1.0);
  EXPECT_EQ(random.Step(), 0xC3CEC3u);
}

TEST(RandomGeneratorTest, NextBelowStaysBelowItsCountAtTheLargestState) {
  // 0xC4C4EC is the state that steps to 0xFFFFFF; seeding reaches its middle bits once the
  // low byte has come round to 0xEC.
  static constexpr uint32_t kBeforeLargest = 0xC4C4EC;
  const auto reach_before_largest = [](RandomGenerator& random) {
    while ((random.State() & 0xFF) != (kBeforeLargest & 0xFF)) random.Step();
    const uint64_t top = 0x3FF0;
    const uint64_t next = top ^ (kBeforeLargest >> 8);
    random.Seed(std::bit_cast<double>(top << 48 | next << 32));
    ASSERT_EQ(random.State(), kBeforeLargest);
  };
  for (const int count : {1, 2, 10, 72, 90, 32767}) {
    SCOPED_TRACE(count);
    RandomGenerator random;
    reach_before_largest(random);
    EXPECT_EQ(random.NextBelow(count), count - 1);
    EXPECT_EQ(random.State(), 0xFFFFFFu);
  }
  RandomGenerator random;
  reach_before_largest(random);
  EXPECT_LT(random.Next(), 1.0f);
}

TEST(RandomGeneratorTest, NextBelowCoversEveryValue) {
  RandomGenerator random;
  int seen[10] = {};
  for (int i = 0; i < 10000; ++i) {
    const int value = random.NextBelow(10);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 10);
    ++seen[value];
  }
  for (int value = 0; value < 10; ++value) EXPECT_GT(seen[value], 800) << value;
}

}  // namespace
}  // namespace kuku
