/*
 * Checks the seeded generator by its observable promises: equal seeds give equal sequences, and
 * results stay within the requested bounds. Fixed seeds make every run repeat the same draws.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/Random.h"

namespace {

using platform::Random;

TEST(Random, SameSeedSameSequence) {
    Random a(123), b(123);
    for (int i = 0; i < 50; ++i) {
        // Integer and unit draws alternate in the same order on both generators, so the sequences
        // must agree across mixed calls.
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        ASSERT_EQ(a.Value01(), b.Value01());
    }
    a.Seed(7);
    b.Seed(7);
    EXPECT_EQ(a.Range(-5.0f, 5.0f), b.Range(-5.0f, 5.0f));
}

TEST(Random, IntegerRangeExcludesItsUpperEnd) {
    Random random(1);
    std::set<int> seen;
    // With 500 draws over five values, missing one is practically impossible, so the set shows
    // both bounds.
    for (int i = 0; i < 500; ++i) seen.insert(random.Range(-2, 3));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(Random, EmptyIntegerRangeGivesItsMinimum) {
    Random random(2);
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(4, 1), 4);
}

TEST(Random, FloatRangeStaysInsideBothWays) {
    Random random(3);
    for (int i = 0; i < 1000; ++i) {
        const float up = random.Range(0.5f, 1.0f);
        ASSERT_GE(up, 0.5f);
        ASSERT_LE(up, 1.0f);
        // Reversed bounds are accepted and span the same interval.
        const float down = random.Range(1.0f, -1.0f);
        ASSERT_GE(down, -1.0f);
        ASSERT_LE(down, 1.0f);
        const float unit = random.Value01();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
