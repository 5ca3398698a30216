/*
 * Checks the random-pick, removal and shuffle helpers for vectors, using generators with fixed
 * seeds so that each run draws the same values. Where the result depends on chance, a test repeats
 * the call over many draws or seeds and collects the outcomes in a set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "framework/ListExtensions.h"

namespace {

namespace le = framework::ListExtensions;
using platform::Random;

TEST(ListExtensionsGetRandomItem, NoneForMissingOrEmptyList) {
    Random random(1);
    std::vector<int> empty;
    const std::vector<int>* missing = nullptr;
    EXPECT_EQ(le::GetRandomItem(empty, random), std::nullopt);
    // The pointer form accepts null and answers like an empty list.
    EXPECT_EQ(le::GetRandomItem(missing, random), std::nullopt);
}

TEST(ListExtensionsGetRandomItem, OneElementIsAlwaysThatElement) {
    Random random(2);
    const std::vector<std::string> one{"only"};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(le::GetRandomItem(one, random), "only");
}

TEST(ListExtensionsGetRandomItem, EveryElementCanComeOut) {
    Random random(3);
    const std::vector<int> list{10, 20, 30, 40};
    std::set<int> seen;
    // Dereferencing is fine because the list is not empty. With 200 draws from four elements,
    // missing one would be very unlikely, and the fixed seed makes the outcome repeatable.
    for (int i = 0; i < 200; ++i) seen.insert(*le::GetRandomItem(list, random));
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30, 40}));
}

TEST(ListExtensionsRemoveRandomItem, RemovesTheFirstElementEqualToTheDrawnOne) {
    // Repeated values tell position from value. If the last 7 is drawn, the first one goes: {5, 7,
    // 5, 9, 7} becomes {5, 5, 9, 7}.
    const std::vector<int> original{5, 7, 5, 9, 7};
    std::set<int> drawn;
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        Random random(seed);
        auto list = original;
        auto item = le::RemoveRandomItem(list, random);
        ASSERT_TRUE(item);
        drawn.insert(*item);
        auto expected = original;
        // find cannot reach the end here, since the drawn item comes from a copy of this list.
        expected.erase(std::find(expected.begin(), expected.end(), *item));
        EXPECT_EQ(list, expected) << "seed " << seed;
    }
    EXPECT_EQ(drawn, (std::set<int>{5, 7, 9}));
}

TEST(ListExtensionsRemoveRandomItem, NoneForMissingOrEmptyListAndEmptiesOneByOne) {
    Random random(4);
    std::vector<int> empty;
    std::vector<int>* missing = nullptr;
    EXPECT_EQ(le::RemoveRandomItem(empty, random), std::nullopt);
    EXPECT_EQ(le::RemoveRandomItem(missing, random), std::nullopt);

    std::vector<int> list{1, 2, 3};
    // The loop ends when the emptied list gives no item. A multiset would also show an element
    // returned twice.
    std::multiset<int> taken;
    while (auto item = le::RemoveRandomItem(list, random)) taken.insert(*item);
    EXPECT_EQ(taken, (std::multiset<int>{1, 2, 3}));
}

TEST(ListExtensionsRemoveRandomItem, WorksForElementsWithoutEquality) {
    // Has no operator==, so the helper must compile without comparing elements. The two values
    // differ, which lets the check below tell the removed element from the one left.
    struct Opaque {
        int value;
    };
    Random random(5);
    std::vector<Opaque> list{{1}, {2}};
    auto item = le::RemoveRandomItem(list, random);
    ASSERT_TRUE(item);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NE(list[0].value, item->value);
}

TEST(ListExtensionsRemoveFirst, OnlyTheFirstMatch) {
    std::vector<int> list{1, 4, 6, 4};
    // 4, 6 and 4 all match, but only the 4 at index 1 goes.
    EXPECT_TRUE(le::RemoveFirst(list, [](int v) { return v % 2 == 0; }));
    EXPECT_EQ(list, (std::vector<int>{1, 6, 4}));
    EXPECT_FALSE(le::RemoveFirst(list, [](int v) { return v > 100; }));
    EXPECT_EQ(list.size(), 3u);
}

TEST(ListExtensionsShuffle, OneOrNoElementIsUnchanged) {
    Random random(6);
    std::vector<int> one{42}, none;
    le::Shuffle(one, random);
    le::Shuffle(none, random);
    EXPECT_EQ(one, std::vector<int>{42});
    EXPECT_TRUE(none.empty());
}

TEST(ListExtensionsShuffle, KeepsTheElementsAndReachesEveryOrder) {
    const std::vector<std::string> original{"a", "b", "b", "c"};
    std::set<std::vector<std::string>> orders;
    // 400 seeds for 12 possible orders is about 33 per order, enough for each to appear.
    for (std::uint32_t seed = 0; seed < 400; ++seed) {
        Random random(seed);
        auto list = original;
        le::Shuffle(list, random);
        auto sorted = list;
        std::sort(sorted.begin(), sorted.end());
        // original is already in sorted order, so it can be compared directly.
        ASSERT_EQ(sorted, original);
        orders.insert(list);
    }
    // 4! / 2! distinct orders, the untouched one included.
    EXPECT_EQ(orders.size(), 12u);
}

TEST(ListExtensionsShuffle, SameSeedSameOrder) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    // Two separate generators with the same seed. Eight distinct values have 40320 orders, so a
    // match by luck is unlikely.
    Random first(99), second(99);
    le::Shuffle(a, first);
    le::Shuffle(b, second);
    EXPECT_EQ(a, b);
}

}  // namespace
