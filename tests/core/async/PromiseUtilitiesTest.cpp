/*
 * Tests the helpers built around promises: combining and chaining them, logging their rejections,
 * and wrapping functions so that calls are traced. No frames are run, because the promises are
 * settled by hand and their handlers run inside Resolve, Reject or the attaching call. The fixture
 * routes log output into a list, which lets the tests compare exact lines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "core/async/AppLog.h"
#include "core/async/IPromiseExtentions.h"
#include "core/async/Make.h"
#include "core/async/PromiseExt.h"
#include "engine/kernel/Exceptions.h"
#include "tests/support/EngineFixture.h"

namespace corvalin {
namespace {

using engine::Promise;

class PromiseUtilitiesTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The listener captures the fixture, so TearDown has to detach it before the object goes
        // away. The lock covers log calls that arrive from more than one thread.
        AppLog::SetListener([this](AppLogLevel level, const std::string& tag, const std::string& message) {
            std::lock_guard<std::mutex> guard(_lock);
            lines.push_back({level, tag + "|" + message});
        });
    }
    void TearDown() override {
        AppLog::SetListener(nullptr);
        EngineTest::TearDown();
    }
    std::vector<std::pair<AppLogLevel, std::string>> lines;

private:
    std::mutex _lock;
};

// Gives the message alone, without the type name and inner errors that the log lines further down
// include.
std::string ErrorOf(const std::exception_ptr& e) { return engine::Message(e); }

TEST_F(PromiseUtilitiesTest, TupleAllAwaitsInArgumentOrder) {
    // p1 rejects while p0 is pending: nothing until p0 settles, then p1's error.
    {
        Promise<int> p0;
        Promise<std::string> p1;
        std::string outcome = "pending";
        PromiseExt::TupleAll(std::make_tuple(p0, p1))
            .Then([&](const std::tuple<int, std::string>&) { outcome = "resolved"; })
            .Catch([&](const std::exception_ptr& e) { outcome = ErrorOf(e); });
        p1.Reject(engine::InvalidOperationException("p1 failed"));
        EXPECT_EQ(outcome, "pending");
        p0.Resolve(1);
        EXPECT_EQ(outcome, "p1 failed");
    }
    // ... and if p0 then rejects too, p0's error.
    {
        Promise<int> p0;
        Promise<std::string> p1;
        std::string outcome = "pending";
        // p0 is awaited first, so its error wins although p1 failed earlier; p1's error is never
        // reported.
        PromiseExt::TupleAll(std::make_tuple(p0, p1)).Catch([&](const std::exception_ptr& e) { outcome = ErrorOf(e); });
        p1.Reject(engine::InvalidOperationException("p1 failed"));
        p0.Reject(engine::InvalidOperationException("p0 failed"));
        EXPECT_EQ(outcome, "p0 failed");
    }
    // Both already resolved: settles inside the call, values in argument order.
    std::tuple<int, std::string, bool> got;
    bool settled = false;
    PromiseExt::TupleAll(std::make_tuple(Promise<int>::Resolved(7), Promise<std::string>::Resolved("x"),
                                         PromiseExt::Resolved(true)))
        .Then([&](const std::tuple<int, std::string, bool>& values) {
            got = values;
            settled = true;
        });
    // No frame has run, so this proves that the result was there by the time Then was attached.
    EXPECT_TRUE(settled);
    EXPECT_EQ(got, std::make_tuple(7, std::string("x"), true));
}

TEST_F(PromiseUtilitiesTest, ThenEachAndAll) {
    std::vector<int> seen;
    std::vector<int> result;
    // The callback sees the items in order, and the promise passes the same list on to the next
    // handler.
    PromiseExt::ThenEach<int>(Promise<std::vector<int>>::Resolved({1, 2, 3}), [&](const int& v) { seen.push_back(v); })
        .Then([&](const std::vector<int>& items) { result = items; });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(result, (std::vector<int>{1, 2, 3}));

    bool emptyDone = false;
    // For an empty list the callback must not run at all, yet the promise still resolves.
    PromiseExt::ThenEach<int>(Promise<std::vector<int>>::Resolved({}), [&](const int&) { ADD_FAILURE(); })
        .Then([&](const std::vector<int>& items) { emptyDone = items.empty(); });
    EXPECT_TRUE(emptyDone);

    std::vector<int> unchanged;
    // A null callback counts as nothing to do: the items come through unchanged and no error is
    // raised.
    PromiseExt::ThenEach<int>(Promise<std::vector<int>>::Resolved({4, 5}), nullptr)
        .Then([&](const std::vector<int>& items) { unchanged = items; });
    EXPECT_EQ(unchanged, (std::vector<int>{4, 5}));

    seen.clear();
    std::string error;
    PromiseExt::ThenEach<int>(Promise<std::vector<int>>::Resolved({1, 2, 3}), [&](const int& v) {
        seen.push_back(v);
        // The throw at 2 ends the walk, so 3 is never visited, and the same error rejects the
        // returned promise.
        if (v == 2) throw engine::FormatException("bad item");
    }).Catch([&](const std::exception_ptr& e) { error = ErrorOf(e); });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(error, "bad item");

    Promise<int> a, b;
    std::vector<int> all;
    PromiseExt::All<int>({a, b}).Then([&](const std::vector<int>& values) { all = values; });
    // Resolved in reverse on purpose: the values follow the position in the list, giving {1, 2},
    // not the order of settling.
    b.Resolve(2);
    a.Resolve(1);
    EXPECT_EQ(all, (std::vector<int>{1, 2}));
}

TEST_F(PromiseUtilitiesTest, ThenTupleRaceFollowsTheFirstRacerToSettleAfterTheFirstPromise) {
    Promise<> first, r0, r1, r2;
    std::string outcome = "pending";
    PromiseExt::ThenTupleRace(first, std::make_tuple(r0, r1, r2))
        .Then([&] { outcome = "resolved"; })
        .Catch([&](const std::exception_ptr& e) { outcome = ErrorOf(e); });
    // The racers are not looked at until the first promise settles. By then r1 is the one that has
    // settled, so its rejection decides the race while r0 and r2 stay pending.
    r1.Reject(engine::TimeoutException("r1 lost"));
    EXPECT_EQ(outcome, "pending");
    first.Resolve();
    EXPECT_EQ(outcome, "r1 lost");

    Promise<> failing;
    std::string error;
    // These racers never settle, so the error can come from nowhere but the first promise, whose
    // rejection skips the race.
    PromiseExt::ThenTupleRace(failing, std::make_tuple(Promise<>(), Promise<>()))
        .Catch([&](const std::exception_ptr& e) { error = ErrorOf(e); });
    failing.Reject(engine::InvalidOperationException("first failed"));
    EXPECT_EQ(error, "first failed");
}

TEST_F(PromiseUtilitiesTest, LogCatchWritesOneErrorLineForARejectionAndNothingForAResolution) {
    Promise<> ok;
    Promise<int> value;
    Promise<> failing;
    IPromiseExtentions::LogCatch(ok);
    IPromiseExtentions::LogCatch(value);
    IPromiseExtentions::LogCatch(failing);
    ok.Resolve();
    value.Resolve(3);
    EXPECT_TRUE(lines.empty());
    // The inner error is there to show that the whole chain ends up in one line, joined by " --->
    // ".
    failing.Reject(engine::InvalidOperationException("outer", std::make_exception_ptr(engine::IOException("disk"))));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, AppLogLevel::Error);
    EXPECT_EQ(lines[0].second,
              "IPromiseExtentions|System.InvalidOperationException: outer ---> System.IO.IOException: disk");

    // Emptied so that the count below covers the second rejection alone.
    lines.clear();
    Promise<std::string> rejectedValue = Promise<std::string>::Rejected(engine::FormatException("nope"));
    IPromiseExtentions::LogCatch(rejectedValue);  // already settled: logged inside the call
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].second, "IPromiseExtentions|System.FormatException: nope");
}

TEST_F(PromiseUtilitiesTest, MakePairAndTracedWrappers) {
    auto pair = Make::Pair(std::string("tile"), 4);
    EXPECT_EQ(pair.first, "tile");
    EXPECT_EQ(pair.second, 4);

    std::vector<std::string> order;
    // Takes the place of the fixture's listener, so that trace lines and calls land in one list
    // and their order can be compared. It refers to a local, and TearDown detaches it after the
    // body has returned, so nothing may log in between.
    AppLog::SetListener([&](AppLogLevel level, const std::string& tag, const std::string& message) {
        EXPECT_EQ(level, AppLogLevel::Debug);
        order.push_back(tag + "|" + message);
    });
    // The input line is written before the call and the result line after it. Two arguments are
    // shown as a list in parentheses.
    auto add = Make::Traced<int>("Sum", std::function<int(int, int)>([&](int a, int b) {
        order.push_back("call");
        return a + b;
    }));
    EXPECT_EQ(add(2, 3), 5);
    EXPECT_EQ(order, (std::vector<std::string>{"TRACE Sum|input: (2, 3)", "call", "TRACE Sum|result: 5"}));

    order.clear();
    // A function returning void gets no result line, and a single argument is shown without
    // parentheses.
    auto show = Make::Traced("Show", std::function<void(std::string)>([&](std::string s) { order.push_back(s); }));
    show("hello");
    // Calling an empty std::function directly would throw std::bad_function_call. The wrapper
    // traces the input and returns instead; booleans print as "True".
    auto absent = Make::Traced("Absent", std::function<void(int, bool, std::string, int)>());
    absent(1, true, "x", 4);
    EXPECT_EQ(order, (std::vector<std::string>{"TRACE Show|input: hello", "hello",
                                               "TRACE Absent|input: (1, True, x, 4)"}));
}

}  // namespace
}  // namespace corvalin
