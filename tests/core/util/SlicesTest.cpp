/*
 * Checks the array views and the small containers built around them: slices over a shared array,
 * text made from slices, a dictionary whose groups are slices of one sorted array, a list iterator
 * that can be rewound, and a value that tells its handlers about changes. Slices hold the array by
 * shared pointer, so several of them can view the same storage and the tests compare those
 * pointers to prove that nothing was copied. Errors are checked by parameter name as well as by
 * type. The last case adds and removes handlers from several threads and raises only after they
 * have joined.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/util/AllocSafeListIterator.h"
#include "core/util/ArraySlice.h"
#include "core/util/ObservedObject.h"
#include "core/util/SliceExtensions.h"
#include "core/util/SlicedReadOnlyDictionary.h"

namespace corvalin {
namespace {

using Ints = std::vector<int>;

std::shared_ptr<const Ints> Array(Ints values) { return std::make_shared<const Ints>(std::move(values)); }

Ints Elements(const ArraySlice<int>& slice) { return Ints(slice.begin(), slice.end()); }

// Runs the call and gives the parameter name its range error carries. A call that does not throw
// gives a text that matches no expected name, so the comparison fails; an exception of another
// type passes through and fails the test by itself.
template <typename F>
std::string ParamOfError(F&& f) {
    try {
        f();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.TypeName(), "System.ArgumentOutOfRangeException");
        return e.ParamName();
    }
    return "(no error)";
}

struct SliceCase {
    int start;
    int length;
    Ints expected;
};

TEST(ArraySliceTest, ConstructorClampsStartAndLengthToTheArray) {
    const auto array = Array({10, 11, 12, 13, 14});
    // Start and length describe a window that is then cut to the array. Start -2 with length 4
    // covers indices -2 to 1, which leaves {10, 11}; start -7 with length 4 ends before index 0
    // and leaves nothing. A negative length counts as empty, not as an error.
    const SliceCase cases[] = {
        {-2, 4, {10, 11}}, {3, 10, {13, 14}}, {0, 5, {10, 11, 12, 13, 14}}, {1, -3, {}},
        {-7, 4, {}},       {4, 1, {14}},      {2, 0, {}},
    };
    for (const auto& c : cases) {
        ArraySlice<int> slice(array, c.start, c.length);
        EXPECT_EQ(Elements(slice), c.expected) << "start " << c.start << " length " << c.length;
        EXPECT_EQ(slice.Length(), static_cast<int>(c.expected.size()));
    }
}

TEST(ArraySliceTest, StartAtOrPastTheEndAndBadIndicesNameTheirParameter) {
    const auto array = Array({1, 2, 3, 4, 5});
    EXPECT_EQ(ParamOfError([&] { ArraySlice<int>(array, 5, 1); }), "startIndex");
    EXPECT_EQ(ParamOfError([&] { ArraySlice<int>(array, 9, 0); }), "startIndex");
    // Even start 0 lies at the end of an empty array, so no slice can be made of one through this
    // constructor.
    EXPECT_EQ(ParamOfError([] { ArraySlice<int>(Array({}), 0, 0); }), "startIndex");

    ArraySlice<int> slice(array, 1, 2);
    EXPECT_EQ(slice[0], 2);
    EXPECT_EQ(slice[1], 3);
    // Indices count from the slice's start and stop at its length: the array does hold a 4 at that
    // place, but the view ends before it.
    EXPECT_EQ(ParamOfError([&] { (void)slice[2]; }), "index");
    EXPECT_EQ(ParamOfError([&] { (void)slice[-1]; }), "index");
    try {
        (void)slice[2];
    } catch (const engine::Exception& e) {
        // Caught through the engine's base exception, which shows that the range error can be
        // handled as one. The full text puts the type name before the message.
        EXPECT_EQ(e.FullText(),
                  "System.ArgumentOutOfRangeException: Specified argument was out of the range of valid values.\n"
                  "Parameter name: index");
    }
}

TEST(ArraySliceTest, SliceOfASliceViewsTheSameArray) {
    const auto array = Array({0, 1, 2, 3, 4});
    ArraySlice<int> tail(array, 2, 3);
    // The new start counts from the view, so it becomes 2 + 1 = 3 in the array, and the length of
    // 10 is cut to the 2 elements left.
    EXPECT_EQ(Elements(tail.Slice(1, 10)), (Ints{3, 4}));
    EXPECT_EQ(Elements(tail.Slice(0, 1)), (Ints{2}));
    EXPECT_EQ(tail.Slice(1, 10).BackingArray(), array);
    // Past the view's end: length 0 by the view, then the start is checked against the array.
    EXPECT_EQ(Elements(tail.Slice(2, 5)), (Ints{4}));
    // 2 + 3 = 5 equals the array's length, so the start check throws although the length has
    // already come down to 0.
    EXPECT_EQ(ParamOfError([&] { tail.Slice(3, 1); }), "startIndex");
}

TEST(ArraySliceTest, AsArrayIsMadeOnceAndKeptInTheSliceValue) {
    ArraySlice<int> slice(Array({5, 6, 7}), 1, 2);
    ArraySlice<int> before = slice;
    const auto& first = slice.AsArray();
    EXPECT_EQ(*first, (Ints{6, 7}));
    // The same pointer comes back, so repeated calls do not copy the elements again.
    EXPECT_EQ(slice.AsArray().get(), first.get());
    // A copy taken before the first AsArray makes its own.
    EXPECT_NE(before.AsArray().get(), first.get());
    EXPECT_EQ(*before.AsArray(), (Ints{6, 7}));
}

TEST(SliceExtensionsTest, JoinAndBytesAsText) {
    auto texts = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"a", "b", "c"});
    auto all = SliceExtensions::Slice(texts, 0, 3);
    EXPECT_EQ(SliceExtensions::Join(all, "/"), "a/b/c");
    EXPECT_EQ(SliceExtensions::Join(all, ""), "abc");
    EXPECT_EQ(SliceExtensions::Join(all.Slice(2, 1), ", "), "c");
    std::string builder = ">";
    // The same builder is returned, which allows chained calls. The separator goes between
    // elements only, so none follows the text already there.
    EXPECT_EQ(&SliceExtensions::AppendSlice(builder, all.Slice(1, 2), "-"), &builder);
    EXPECT_EQ(builder, ">b-c");

    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{'H', 'i', 0xE9, 0xFF});
    // Each byte is one character of that code: 0xE9 is 'é' and 0xFF 'ÿ' (two UTF-8 bytes each).
    EXPECT_EQ(SliceExtensions::AsString(SliceExtensions::Slice(bytes, 0, 4)), "Hi\xC3\xA9\xC3\xBF");
    EXPECT_EQ(SliceExtensions::AsString(SliceExtensions::Slice(bytes, 1, 1)), "i");
}

struct Photo {
    std::int64_t bucket;
    std::string name;
};

std::vector<std::string> Names(const ArraySlice<Photo>& slice) {
    std::vector<std::string> names;
    for (const Photo& p : slice) names.push_back(p.name);
    return names;
}

TEST(SlicedReadOnlyDictionaryTest, GroupsValuesByKeyKeepingTheirOrder) {
    const std::vector<Photo> photos = {{3, "a"}, {1, "b"}, {3, "c"}, {2, "d"}, {1, "e"}};
    // The key function decides the group. Sorting by it has to be stable, or "b" and "e" could
    // change places within key 1.
    SlicedReadOnlyDictionary<std::int64_t, Photo> byBucket(photos, [](const Photo& p) { return p.bucket; });
    EXPECT_EQ(byBucket.Keys(), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(Names(byBucket[1]), (std::vector<std::string>{"b", "e"}));
    EXPECT_EQ(Names(byBucket[2]), (std::vector<std::string>{"d"}));
    EXPECT_EQ(Names(byBucket[3]), (std::vector<std::string>{"a", "c"}));
    // All slices view one sorted array, without gaps or overlaps.
    EXPECT_EQ(byBucket[1].BackingArray(), byBucket[3].BackingArray());
    // The sorted array reads b, e, d, a, c, so the groups of 2, 1 and 2 elements start at 0, 2 and
    // 3.
    EXPECT_EQ(byBucket[1].StartIndex(), 0);
    EXPECT_EQ(byBucket[2].StartIndex(), 2);
    EXPECT_EQ(byBucket[3].StartIndex(), 3);
    // The input is left as it was.
    EXPECT_EQ(photos[0].name, "a");
}

TEST(SlicedReadOnlyDictionaryTest, MissingKeysAndEmptyInput) {
    const std::vector<int> values = {3, 1, 3, 2};
    SlicedReadOnlyDictionary<std::int64_t, int> byValue(values, [](int v) { return std::int64_t{v}; });
    EXPECT_EQ(byValue.Keys(), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(Elements(byValue[3]), (Ints{3, 3}));

    ArraySlice<int> found;
    EXPECT_TRUE(byValue.TryGetValue(2, found));
    EXPECT_EQ(Elements(found), (Ints{2}));
    EXPECT_FALSE(byValue.TryGetValue(7, found));
    try {
        (void)byValue[7];
        // Reached only if the lookup above did not throw.
        ADD_FAILURE() << "no error for a missing key";
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "key");
        EXPECT_EQ(e.Message(), "The key \"7\" is not present in the dictionary\nParameter name: key");
    }

    SlicedReadOnlyDictionary<std::int64_t, int> empty(std::vector<int>{}, [](int v) { return std::int64_t{v}; });
    EXPECT_TRUE(empty.Keys().empty());
    // A lookup in a dictionary without keys reports false and does not throw.
    EXPECT_FALSE(empty.TryGetValue(0, found));
}

TEST(AllocSafeListIteratorTest, WalksRewindsAndFollowsTheCount) {
    const std::vector<int> empty;
    AllocSafeListIterator<int> none(&empty);
    EXPECT_FALSE(none.HasNext());
    // At the end the pair holds false and a default value, so the flag has to be read before the
    // number: 0 could also be an element.
    EXPECT_EQ(none.TryGetNext(), std::make_pair(false, 0));
    EXPECT_THROW(none.GetNext(), engine::IndexOutOfRangeException);
    // A null list counts as one without elements here.
    EXPECT_FALSE(AllocSafeListIterator<int>(nullptr).HasNext());

    std::vector<int> list = {4, 5};
    AllocSafeListIterator<int> it(&list);
    EXPECT_EQ(it.GetNext(), 4);
    EXPECT_EQ(it.TryGetNext(), std::make_pair(true, 5));
    EXPECT_EQ(it.TryGetNext(), std::make_pair(false, 0));
    list.push_back(6);  // the count is read again before each step
    EXPECT_TRUE(it.HasNext());
    // The failed TryGetNext left the position at 2, so the element added since is the next one.
    // The push may have moved the storage, so elements have to be reached through the vector and
    // not through a kept pointer.
    EXPECT_EQ(it.GetNext(), 6);
    it.Rewind();
    EXPECT_EQ(it.GetNext(), 4);
}

TEST(ObservedObjectTest, RaisesOnlyForAChangeAfterTheStore) {
    std::vector<std::optional<std::string>> seen;
    ObservedObject<std::optional<std::string>> filter(std::string(""));
    filter.OnValueChanged.Add([&](const std::optional<std::string>& v) {
        EXPECT_EQ(filter.Value(), v);  // raised after the store
        seen.push_back(v);
    });
    filter.SetValue(std::string(""));  // equal: nothing
    filter.SetValue(std::string("cats"));
    filter.SetValue(std::nullopt);  // absent over present raises with the absent value
    filter.SetValue(std::nullopt);  // absent over absent: nothing
    // Four writes, two raises: writing a value equal to the stored one is silent.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "cats");
    EXPECT_EQ(seen[1], std::nullopt);
}

TEST(ObservedObjectTest, InitialHandlersAndUnsubscribe) {
    std::vector<std::string> calls;
    // The null entry is skipped, and the others are called in the order of the list.
    ObservedObject<int> value(1, std::vector<ObservedObject<int>::Handler>{
                                     [&](const int& v) { calls.push_back("a" + std::to_string(v)); },
                                     nullptr,
                                     [&](const int& v) { calls.push_back("b" + std::to_string(v)); }});
    EXPECT_TRUE(calls.empty());  // subscribing raises nothing
    value.SetValue(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2"}));

    // A handler added during a raise is not called by it; one that writes again does not change
    // what later handlers of the first raise receive.
    calls.clear();
    ObservedObject<int> chained(0);
    chained.OnValueChanged.Add([&](const int& v) {
        calls.push_back("first" + std::to_string(v));
        // The condition ends the recursion: the nested raise passes 2, which writes nothing more.
        if (v == 1) chained.SetValue(2);
    });
    auto token = chained.OnValueChanged.Add([&](const int& v) { calls.push_back("second" + std::to_string(v)); });
    chained.SetValue(1);
    // SetValue(1) calls the first handler, whose nested write runs a whole raise with 2 before the
    // outer one goes on to the second handler with 1. The last value a handler receives can
    // therefore be older than the one stored.
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "first2", "second2", "second1"}));
    chained.OnValueChanged.Remove(token);
    calls.clear();
    chained.SetValue(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"first5"}));
}

TEST(ObservedObjectTest, SubscribingFromManyThreadsLosesNoHandler) {
    ObservedObject<int> value(0);
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                auto token = value.OnValueChanged.Add([&](const int&) { ++calls; });
                // Odd rounds take their handler away again, so each thread leaves 50 of its 100
                // behind.
                if (i % 2 == 1) value.OnValueChanged.Remove(token);
            }
        });
    }
    // The joins come before the write, so no handler is still being added or removed during the
    // raise.
    for (auto& t : threads) t.join();
    value.SetValue(1);
    EXPECT_EQ(calls.load(), 8 * 50);
}

}  // namespace
}  // namespace corvalin
