/*
 * Checks that the ListExt walks cope with a list that grows under them and with null lists, empty
 * lists and empty predicates.
 */
#include <gtest/gtest.h>

#include "ui/input/ListExt.h"

using corvalin::ListExt;

namespace {

TEST(ListExtTest, WalksFollowTheListAsItChangesAndToleratesMissingPieces) {
    std::vector<int> list{3, 1, 2};
    std::vector<int> seen;
    ListExt::ForEachNonAlloc(&list, [&](int v) {
        seen.push_back(v);
        if (v == 3) list.push_back(9);  // grows while walked: the new item is seen
    });
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2, 9}));
    EXPECT_TRUE(ListExt::AnyNonAlloc(&list, [](int v) { return v == 2; }));
    // The predicate accepts anything, so false can only come from the null list.
    EXPECT_FALSE(ListExt::AnyNonAlloc(static_cast<const std::vector<int>*>(nullptr), [](int) { return true; }));
    std::function<bool(int)> none;
    EXPECT_FALSE(ListExt::AnyNonAlloc(&list, none));
    // Returns the smallest mapped value, 10 from item 1; -1 is the fallback for an empty list.
    EXPECT_EQ(ListExt::Minimum(&list, [](int v) { return v * 10; }, -1), 10);
    std::vector<int> empty;
    EXPECT_EQ(ListExt::Minimum(&empty, [](int v) { return v; }, -1), -1);
    int sum = 0;
    ListExt::ForEachNonAlloc(ListExt::SafeIterator(&list), sum, [](int& s, int v) { s += v; });
    EXPECT_EQ(sum, 15);
}

}  // namespace
