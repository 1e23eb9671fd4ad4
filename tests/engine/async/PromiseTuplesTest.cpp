/*
 * Settles promises by hand in chosen orders and checks which outcome the tuple combinators pass
 * on. Watch turns a promise's state into a shared string, so a test can look at it between two
 * settlements. Handlers run inside the settling call here, which is why the expectations can
 * follow directly without a frame loop or a wait.
 */
#include "engine/async/PromiseTuples.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/kernel/Exceptions.h"

namespace engine {
namespace {

std::exception_ptr Error(const std::string& message) {
    return std::make_exception_ptr(InvalidOperationException(message));
}

// "pending", "resolved" or the rejection's message, as a handler sees it.
template <typename T>
std::shared_ptr<std::string> Watch(const Promise<T>& p) {
    auto out = std::make_shared<std::string>("pending");
    // Both handlers hold the string by shared pointer, since they may run long after Watch has
    // returned.
    auto onError = [out](const std::exception_ptr& e) { *out = Message(e); };
    // A void promise's resolve handler takes no argument, so the choice must be made at compile
    // time.
    if constexpr (std::is_void_v<T>) {
        p.Done([out] { *out = "resolved"; }, onError);
    } else {
        p.Done([out](const T&) { *out = "resolved"; }, onError);
    }
    return out;
}

TEST(PromiseTuplesTest, TupleAllResolvesWithValuesInArgumentOrder) {
    Promise<int> p0;
    Promise<std::string> p1;
    std::tuple<int, std::string> result;
    TupleAll(p0, p1).Then([&](const std::tuple<int, std::string>& t) { result = t; });
    p1.Resolve("one");
    p0.Resolve(0);
    EXPECT_EQ(result, std::make_tuple(0, std::string("one")));

    std::tuple<int, std::string, float> three;
    TupleAll(Promise<int>::Resolved(1), Promise<std::string>::Resolved("b"), Promise<float>::Resolved(2.5f))
        .Then([&](const std::tuple<int, std::string, float>& t) { three = t; });
    EXPECT_EQ(three, std::make_tuple(1, std::string("b"), 2.5f)) << "already resolved inputs settle inside the call";
}

TEST(PromiseTuplesTest, TupleAllTakesTheFirstRejectionInArgumentOrder) {
    struct Case {
        const char* name;
        bool p0Rejects;
        const char* expect;
    };
    for (const Case& c : {Case{"p0 resolves later", false, "p1 failed"}, Case{"p0 rejects later", true, "p0 failed"}}) {
        SCOPED_TRACE(c.name);
        Promise<int> p0;
        Promise<int> p1;
        auto out = Watch(TupleAll(p0, p1));
        // p1 fails first in time, but p0 comes first in argument order. The result therefore stays
        // open until p0 settles, and p0's own failure would replace p1's.
        p1.Reject(Error("p1 failed"));
        EXPECT_EQ(*out, "pending") << "waits for p0 first";
        if (c.p0Rejects) {
            p0.Reject(Error("p0 failed"));
        } else {
            p0.Resolve(1);
        }
        EXPECT_EQ(*out, c.expect);
    }
    Promise<int> p2;
    auto out = Watch(TupleAll(Promise<int>::Resolved(1), Promise<int>::Resolved(2), p2));
    p2.Reject(Error("p2 failed"));
    EXPECT_EQ(*out, "p2 failed");
}

TEST(PromiseTuplesTest, ThenTupleRaceFollowsTheRaceOnlyAfterTheFirstPromise) {
    Promise<> first, a, b, c;
    auto out = Watch(ThenTupleRace(first, a, b, c));
    // Both racers settle while first is still open. c's success does not hide b's failure, because
    // b stands earlier in the tuple.
    b.Reject(Error("b failed"));
    c.Resolve();
    EXPECT_EQ(*out, "pending");
    first.Resolve();
    EXPECT_EQ(*out, "b failed") << "of the racers settled meanwhile, the first in tuple order wins";

    Promise<> first2, d, e;
    auto out2 = Watch(ThenTupleRace(first2, d, e));
    first2.Resolve();
    EXPECT_EQ(*out2, "pending");
    e.Resolve();
    // e has already decided the race, so this rejection must not change the outcome.
    d.Reject(Error("too late"));
    EXPECT_EQ(*out2, "resolved");

    // The racers here never settle, so the message can come only from the first promise.
    EXPECT_EQ(*Watch(ThenTupleRace(Promise<>::Rejected(Error("first failed")), Promise<>(), Promise<>())),
              "first failed");
}

}  // namespace
}  // namespace engine
