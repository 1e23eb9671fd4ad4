/*
 * Pins down how promises settle, chain, combine and report errors that nobody handled. Resolve and
 * Reject run the attached handlers before they return, so a test can settle a promise and check
 * the effect on the next line. Copies of a Promise share one state, which lets a test keep a
 * handle, give a copy to a handler or combinator and settle it later. Watch turns an outcome into
 * plain fields, and the fixture near the end replaces the installed rejection handler to record
 * what went unobserved.
 */
#include "engine/async/Promise.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/async/UnhandledRejection.h"
#include "engine/kernel/Exceptions.h"

namespace engine {
namespace {

// Reject takes an exception_ptr, so the exception is wrapped here without being thrown.
std::exception_ptr Error(const std::string& message) {
    return std::make_exception_ptr(InvalidOperationException(message));
}

// What a promise settled with, read through a handler (the only way code sees it).
template <typename T>
struct Outcome {
    std::optional<T> value;
    std::string error;  // message of the rejection, empty while none
    // A rejection whose message is empty would look unsettled here, so errors read through this
    // type need some text.
    bool settled() const { return value.has_value() || !error.empty(); }
};

template <typename T>
std::shared_ptr<Outcome<T>> Watch(const Promise<T>& p) {
    auto out = std::make_shared<Outcome<T>>();
    // Both handlers hold the shared pointer by value, so the outcome stays valid if the promise
    // settles long after Watch returned. Passing an error handler also makes the rejection count
    // as observed, which keeps it away from UnhandledRejection.
    p.Done([out](const T& v) { out->value = v; }, [out](const std::exception_ptr& e) { out->error = Message(e); });
    return out;
}

// A promise without a value has nothing to store, so true stands for "resolved". Overload
// resolution prefers this non-template function to the template for Promise<>.
std::shared_ptr<Outcome<bool>> Watch(const Promise<>& p) {
    auto out = std::make_shared<Outcome<bool>>();
    p.Done([out] { out->value = true; }, [out](const std::exception_ptr& e) { out->error = Message(e); });
    return out;
}

TEST(PromiseTest, HandlersRunInsideResolveInAttachOrderAndLateOnesAtOnce) {
    Promise<int> p;
    std::vector<std::string> log;
    p.Then([&](int v) { log.push_back("a" + std::to_string(v)); });
    p.Then([&](int v) { log.push_back("b" + std::to_string(v)); });
    EXPECT_TRUE(log.empty());

    p.Resolve(7);
    EXPECT_EQ(log, (std::vector<std::string>{"a7", "b7"}));

    // The promise is already resolved, so the handler runs inside Then itself and the log can be
    // checked straight away.
    p.Then([&](int v) { log.push_back("late" + std::to_string(v)); });
    EXPECT_EQ(log.back(), "late7");
}

// Settling goes depth first: the whole chain hanging from "a" finishes before "b" starts.
// Resolving another promise inside "b" is not queued either; its handlers "other" and "other.then"
// run in the middle of "b", before its last log entry.
TEST(PromiseTest, DerivedHandlersRunBeforeTheNextHandlerOfTheSourceAndResolveRunsAllBeforeReturning) {
    Promise<> p;
    Promise<> other;
    std::vector<std::string> log;
    p.Then([&] { log.push_back("a"); }).Then([&] { log.push_back("a.then"); }).Then([&] { log.push_back("a.then.then"); });
    p.Then([&] {
        log.push_back("b");
        other.Resolve();
        log.push_back("b after resolving other");
    });
    other.Then([&] { log.push_back("other"); }).Then([&] { log.push_back("other.then"); });
    p.Resolve();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a.then", "a.then.then", "b", "other", "other.then",
                                             "b after resolving other"}));
}

TEST(PromiseTest, RejectionHandlersRunSynchronouslyTooBeforeAndAfterSettling) {
    Promise<> p;
    std::vector<std::string> log;
    p.Catch([&](const std::exception_ptr& e) { log.push_back("early " + Message(e)); });
    p.Reject(Error("boom"));
    p.Catch([&](const std::exception_ptr& e) { log.push_back("late " + Message(e)); });
    EXPECT_EQ(log, (std::vector<std::string>{"early boom", "late boom"}));
}

// Each pairing of first and second settle is tried. The second must throw, leave the state set by
// the first and call no handler again.
TEST(PromiseTest, SecondSettleThrowsInvalidOperationAndChangesNothing) {
    struct Case {
        const char* name;
        bool firstResolves;
        bool secondResolves;
    };
    for (const Case& c : {Case{"resolve twice", true, true}, Case{"reject after resolve", true, false},
                          Case{"resolve after reject", false, true}, Case{"reject twice", false, false}}) {
        SCOPED_TRACE(c.name);
        Promise<int> p;
        int calls = 0;
        // Both handlers raise the same counter, so a final count of 1 rules out a repeat call as
        // well as a call to the opposite handler.
        p.Done([&](int) { ++calls; }, [&](const std::exception_ptr&) { ++calls; });
        auto settle = [&](bool resolve) {
            if (resolve) {
                p.Resolve(1);
            } else {
                p.Reject(Error("x"));
            }
        };
        settle(c.firstResolves);
        EXPECT_THROW(settle(c.secondResolves), InvalidOperationException);
        EXPECT_EQ(p.state(), c.firstResolves ? PromiseState::Resolved : PromiseState::Rejected);
        EXPECT_EQ(calls, 1);
    }
}

// The refusal comes before any state change, so the promise can still be settled properly
// afterwards.
TEST(PromiseTest, RejectWithNullErrorIsRefusedAndLeavesThePromisePending) {
    Promise<> p;
    EXPECT_THROW(p.Reject(std::exception_ptr()), ArgumentNullException);
    EXPECT_TRUE(p.IsPending());
}

TEST(PromiseTest, ThenMapsValuesAndChangesTheirType) {
    // The value goes 20, then 21, then the string "21!", with each Then giving a promise of its
    // handler's return type.
    auto out = Watch(Promise<int>::Resolved(20)
                         .Then([](int v) { return v + 1; })
                         .Then([](int v) { return std::to_string(v) + "!"; }));
    EXPECT_EQ(out->value, "21!");

    bool ran = false;
    // A handler that returns nothing yields a promise without a value, so the next handler takes
    // no argument.
    Promise<int>::Resolved(1).Then([](int) {}).Then([&] { ran = true; });
    EXPECT_TRUE(ran);
}

// A handler returning a promise gives a chain of the inner value type, not a promise of a promise.
// The derived promise settles when the inner one does and takes over its value or its error.
TEST(PromiseTest, ThenFlattensAPromiseReturnedByTheHandler) {
    Promise<int> source;
    Promise<std::string> inner;
    auto out = Watch(source.Then([&](int) { return inner; }).Then([](const std::string& s) { return s + "."; }));

    source.Resolve(1);
    EXPECT_FALSE(out->settled()) << "the derived promise follows the inner one, still pending";
    inner.Resolve("done");
    EXPECT_EQ(out->value, "done.");

    Promise<> voidInner;
    auto voidOut = Watch(Promise<>::Resolved().Then([&] { return voidInner; }));
    EXPECT_FALSE(voidOut->settled());
    voidInner.Reject(Error("inner failed"));
    EXPECT_EQ(voidOut->error, "inner failed");
}

TEST(PromiseTest, HandlerReturningItsOwnDerivedPromiseRejectsInsteadOfHanging) {
    Promise<> source;
    Promise<> derived;
    // The capture must be by reference: when the handler runs, the variable already holds the
    // promise returned by Then. A capture by value would return the earlier, unrelated promise and
    // never form the cycle.
    derived = source.Then([&] { return derived; });
    auto out = Watch(derived);
    source.Resolve();
    EXPECT_NE(out->error.find("promise that it settles"), std::string::npos) << out->error;
}

// The exception becomes a rejection of the derived promise and passes the second Then without
// calling it. Nothing escapes from Resolve to the caller.
TEST(PromiseTest, ThrowInThenSkipsLaterThensAndReachesTheNextCatch) {
    std::vector<std::string> log;
    Promise<int> p;
    auto caught = p.Then([&](int) -> int { throw FormatException("bad number"); })
                      .Then([&](int) { log.push_back("skipped then"); })
                      .Catch([&](const std::exception_ptr& e) { log.push_back("catch " + FullText(e)); });
    auto after = Watch(caught);
    p.Resolve(1);
    EXPECT_EQ(log, (std::vector<std::string>{"catch System.FormatException: bad number"}));
    EXPECT_EQ(after->value, true) << "a Catch that returns nothing handles the error";
}

// Four cases: a returned value replaces the error, a resolution of 3 goes past the Catch
// untouched, a returned promise is followed, and a throw replaces the old error with the new one.
TEST(PromiseTest, CatchRecoversWithAValueOrAPromiseAndPassesResolutionsOn) {
    EXPECT_EQ(Watch(Promise<int>::Rejected(Error("x")).Catch([](const std::exception_ptr&) { return 5; }))->value, 5);
    EXPECT_EQ(Watch(Promise<int>::Resolved(3).Catch([](const std::exception_ptr&) { return 5; }))->value, 3);
    auto recovered = Watch(Promise<int>::Rejected(Error("x")).Catch([](const std::exception_ptr&) {
        return Promise<int>::Resolved(9);
    }));
    EXPECT_EQ(recovered->value, 9);
    auto rethrown = Watch(Promise<int>::Rejected(Error("x")).Catch([](const std::exception_ptr&) -> int {
        throw InvalidOperationException("again");
    }));
    EXPECT_EQ(rethrown->error, "again");
}

TEST(PromiseTest, ThenWithRejectionHandler) {
    // Only one of the two handlers runs.
    std::vector<std::string> log;
    Promise<int>::Resolved(1).Then([&](int) { log.push_back("ok"); },
                                   [&](const std::exception_ptr&) { log.push_back("error"); });
    Promise<int>::Rejected(Error("x")).Then([&](int) { log.push_back("ok"); },
                                            [&](const std::exception_ptr&) { log.push_back("error"); });
    EXPECT_EQ(log, (std::vector<std::string>{"ok", "error"}));

    // A value-returning rejection handler recovers; a void one on a value chain lets the error on.
    auto recovered = Watch(Promise<int>::Rejected(Error("x")).Then([](int v) { return v; },
                                                                    [](const std::exception_ptr&) { return -1; }));
    EXPECT_EQ(recovered->value, -1);
    bool seen = false;
    auto passedOn = Watch(Promise<int>::Rejected(Error("x")).Then([](int v) { return v; },
                                                                   [&](const std::exception_ptr&) { seen = true; }));
    EXPECT_TRUE(seen);
    EXPECT_EQ(passedOn->error, "x");

    // Both handlers may return promises.
    auto flattened = Watch(Promise<>::Rejected(Error("x")).Then([] { return Promise<int>::Resolved(1); },
                                                                 [](const std::exception_ptr&) {
                                                                     return Promise<int>::Resolved(2);
                                                                 }));
    EXPECT_EQ(flattened->value, 2);
}

// The handler sees neither value nor error, and the original outcome continues after it. The
// exception is a throwing handler, whose error replaces even a successful outcome.
TEST(PromiseTest, FinallyRunsOnEitherOutcomeAndPassesItOn) {
    int runs = 0;
    EXPECT_EQ(Watch(Promise<int>::Resolved(4).Finally([&] { ++runs; }))->value, 4);
    EXPECT_EQ(Watch(Promise<int>::Rejected(Error("x")).Finally([&] { ++runs; }))->error, "x");
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Watch(Promise<>::Resolved().Finally([] { throw InvalidOperationException("cleanup"); }))->error,
              "cleanup");
}

// The count is 2 while the test and the pending handler each hold the token. Dropping the handler
// after it ran matters because a long-lived promise would otherwise keep its captures alive.
TEST(PromiseTest, HandlerCapturesAreReleasedOnceTheHandlerRan) {
    auto token = std::make_shared<int>(0);
    Promise<> p;
    auto derived = p.Then([token] {});
    EXPECT_EQ(token.use_count(), 2);
    p.Resolve();
    EXPECT_EQ(token.use_count(), 1) << "the derived promise is still held, its handler is not";
}

// Settling in the order c, a, b still gives {1, 2, 3}, because results are placed by input
// position. With no inputs there is nothing to wait for, so All resolves at once.
TEST(PromiseTest, AllKeepsInputOrderWhateverTheOrderOfSettling) {
    Promise<int> a, b, c;
    auto out = Watch(Promise<int>::All({a, b, c}));
    c.Resolve(3);
    a.Resolve(1);
    EXPECT_FALSE(out->settled());
    b.Resolve(2);
    EXPECT_EQ(out->value, (std::vector<int>{1, 2, 3}));

    EXPECT_EQ(Watch(Promise<int>::All({}))->value, std::vector<int>{});
    EXPECT_EQ(Watch(Promise<>::All({}))->value, true);
}

// Inputs that settle after the first rejection must not touch the combined promise again, since a
// second settle throws.
TEST(PromiseTest, AllRejectsOnTheFirstRejectionAndIgnoresTheRest) {
    Promise<> a, b, c;
    auto out = Watch(Promise<>::All({a, b, c}));
    b.Reject(Error("first"));
    EXPECT_EQ(out->error, "first");
    a.Resolve();
    c.Reject(Error("second"));
    EXPECT_EQ(out->error, "first");
}

TEST(PromiseTest, RaceSettlesOnceWithTheFirstToSettle) {
    struct Case {
        const char* name;
        bool firstResolves;
        std::string expectValue, expectError;
    };
    for (const Case& c : {Case{"resolve wins", true, "b", ""}, Case{"reject wins", false, "", "b failed"}}) {
        SCOPED_TRACE(c.name);
        Promise<std::string> a, b;
        auto out = Watch(Promise<std::string>::Race({a, b}));
        if (c.firstResolves) {
            b.Resolve("b");
        } else {
            b.Reject(Error("b failed"));
        }
        // The loser settles after the race is decided, and its value must be dropped without an
        // exception.
        a.Resolve("a");
        EXPECT_EQ(out->value.value_or(""), c.expectValue);
        EXPECT_EQ(out->error, c.expectError);
    }
    // No input could ever settle an empty race, so it rejects instead of staying pending for good.
    EXPECT_NE(Watch(Promise<>::Race({}))->error, "");
}

// Sequence takes functions rather than promises, so a step starts only when its turn comes. Here
// the second step waits for the gate, and its rejection means the third function is never called.
TEST(PromiseTest, SequenceRunsFactoriesOneAfterAnotherAndStopsAtARejection) {
    std::vector<std::string> log;
    Promise<> gate;
    auto out = Watch(Promise<>::Sequence({
        [&] {
            log.push_back("1");
            return gate;
        },
        [&] {
            log.push_back("2");
            return Promise<>::Rejected(Error("2 failed"));
        },
        [&] {
            log.push_back("3");
            return Promise<>::Resolved();
        },
    }));
    EXPECT_EQ(log, std::vector<std::string>{"1"}) << "the second waits for the first's promise";
    gate.Resolve();
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(out->error, "2 failed");

    EXPECT_EQ(Watch(Promise<>::Sequence({}))->value, true);
}

TEST(PromiseTest, LongChainsSettleAndUnwindWithoutTrouble) {
    Promise<int> root;
    Promise<int> tail = root;
    // Each link adds 1 to the initial 0, so the final value also proves that all 30000 handlers
    // ran exactly once.
    for (int i = 0; i < 30000; ++i) tail = tail.Then([](int v) { return v + 1; });
    auto out = Watch(tail);
    root.Resolve(0);
    EXPECT_EQ(out->value, 30000) << "settling does not recurse down the chain";

    // Dropping a pending chain frees it.
    auto token = std::make_shared<int>(0);
    {
        Promise<> pending;
        Promise<> last = pending;
        // Each handler holds a copy of the token, so a final count of 1 shows that every link was
        // destroyed, although none of them ever settled.
        for (int i = 0; i < 30000; ++i) last = last.Then([token] {});
    }
    EXPECT_EQ(token.use_count(), 1);
}

class UnhandledRejectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures the fixture, so TearDown has to put the previous handler back before
        // this object is destroyed.
        _previous = UnhandledRejection::SetHandler([this](const std::exception_ptr& e) { reported.push_back(Message(e)); });
    }
    void TearDown() override { UnhandledRejection::SetHandler(_previous); }
    std::vector<std::string> reported;

private:
    UnhandledRejection::Handler _previous;
};

// The inner braces end each promise's life before the check, since the report comes at
// destruction. In the second case the source resolved normally; it is the derived promise that
// carries the lost error.
TEST_F(UnhandledRejectionTest, RejectionNobodyObservedIsReportedWhenThePromiseGoes) {
    { Promise<>::Rejected(Error("lost")); }
    { Promise<int>::Resolved(1).Then([](int) -> int { throw InvalidOperationException("dropped chain"); }); }
    EXPECT_EQ(reported, (std::vector<std::string>{"lost", "dropped chain"}));
}

// Attaching a Then hands the duty of handling an error to the derived promise, so one Catch at the
// end covers the chain. All observes each of its inputs, so "b" stays quiet although only "a"
// decides the result.
TEST_F(UnhandledRejectionTest, CaughtOrPassedOnRejectionsAreNotReported) {
    {
        Promise<> p;
        p.Then([] {}).Then([] {}).Catch([](const std::exception_ptr&) {});
        p.Reject(Error("handled at the end of the chain"));
        auto all = Promise<>::All({Promise<>::Rejected(Error("a")), Promise<>::Rejected(Error("b"))});
        all.Catch([](const std::exception_ptr&) {});
    }
    // GoogleTest evaluates the streamed message only on failure, so front() is not called on the
    // empty vector.
    EXPECT_TRUE(reported.empty()) << reported.front();
}

// Done ends a chain and returns no promise that could carry an error further. A rejection without
// a handler, or a throw from either handler, therefore goes straight to the installed rejection
// handler.
TEST_F(UnhandledRejectionTest, DoneReportsRejectionsWithoutHandlerAndThrowsOfItsHandlers) {
    Promise<>::Rejected(Error("no handler")).Done();
    Promise<>::Resolved().Done([] { throw InvalidOperationException("handler threw"); });
    Promise<>::Rejected(Error("x")).Done([] {}, [](const std::exception_ptr&) {
        throw InvalidOperationException("error handler threw");
    });
    Promise<>::Rejected(Error("handled")).Done([] {}, [](const std::exception_ptr&) {});
    EXPECT_EQ(reported, (std::vector<std::string>{"no handler", "handler threw", "error handler threw"}));
}

}  // namespace
}  // namespace engine
