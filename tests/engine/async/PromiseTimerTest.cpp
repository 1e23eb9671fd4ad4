/*
 * Drives a PromiseTimer by hand with chosen frame lengths and checks at which Update each wait
 * settles. Waits are added first and looked at only inside Update, which runs them in insertion
 * order and settles their promises synchronously. A wait leaves the list once it resolves, rejects
 * or is cancelled, and waitCount is used to confirm that. Tests that need the frame number keep
 * their own counter and raise it just before each Update.
 */
#include "engine/async/PromiseTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/Exceptions.h"

namespace engine {
namespace {

// Advance at which the promise resolved (1-based), 0 while it has not.
struct AdvanceWatch {
    int resolvedAt = 0;
    std::string error;
};

std::shared_ptr<AdvanceWatch> Watch(const Promise<>& p, const int& advance) {
    auto out = std::make_shared<AdvanceWatch>();
    // The counter is captured by reference so that the handler reads its value at the moment of
    // settling. It must therefore outlive the wait.
    p.Done([out, &advance] { out->resolvedAt = advance; },
           [out](const std::exception_ptr& e) { out->error = FullText(e); });
    return out;
}

// With uneven frames, 0.5 + 0.49 falls short of 1.0 and the added 0.01 reaches it at the third
// advance. Float cannot hold 1/60 exactly, yet the sum must count as one second at frame 60, not
// 61. A wait of zero seconds still needs one advance.
TEST(PromiseTimerTest, WaitForResolvesAtTheFirstAdvanceReachingTheDuration) {
    struct Case {
        const char* name;
        float seconds;
        std::vector<float> frames;
        int expectAt;  // 0: still pending after all frames
    };
    const std::vector<Case> cases = {
        {"exact boundary in quarters", 1.0f, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, 4},
        {"exact boundary, uneven frames", 1.0f, {0.5f, 0.49f, 0.01f, 0.5f}, 3},
        {"just short stays pending", 1.0f, {0.5f, 0.49f}, 0},
        {"overshoot", 1.0f, {0.3f, 0.3f, 0.3f, 0.3f}, 4},
        {"sixty frames of 60 Hz", 1.0f, std::vector<float>(61, 1.0f / 60.0f), 60},
        {"one long frame", 1.0f, {5.0f}, 1},
        {"zero seconds resolves at the first advance", 0.0f, {0.0f, 0.0f}, 1},
        {"zero-length frames never reach it", 0.5f, {0.0f, 0.0f, 0.0f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PromiseTimer timer;
        int advance = 0;
        auto out = Watch(timer.WaitFor(c.seconds), advance);
        for (float dt : c.frames) {
            ++advance;
            timer.Update(dt);
        }
        EXPECT_EQ(out->resolvedAt, c.expectAt);
        EXPECT_EQ(timer.waitCount(), c.expectAt == 0 ? 1u : 0u);
    }
}

// The ten seconds before the wait are left out, so the elapsed times read 0.5, 0.75 and 0.875. The
// predicate turns true on its third call, and the fourth Update no longer reaches it.
TEST(PromiseTimerTest, PredicatesSeeTimeDataCountedFromWhenTheirWaitWasAdded) {
    PromiseTimer timer;
    timer.Update(10.0f);  // clock time before the wait is not its elapsed time
    std::vector<TimeData> seen;
    timer.WaitUntil([&](const TimeData& t) {
        seen.push_back(t);
        return t.elapsedUpdates == 3;
    });
    timer.Update(0.5f);
    timer.Update(0.25f);
    timer.Update(0.125f);
    timer.Update(1.0f);
    ASSERT_EQ(seen.size(), 3u) << "removed once true";
    EXPECT_FLOAT_EQ(seen[0].elapsedTime, 0.5f);
    EXPECT_FLOAT_EQ(seen[1].elapsedTime, 0.75f);
    EXPECT_FLOAT_EQ(seen[2].elapsedTime, 0.875f);
    EXPECT_FLOAT_EQ(seen[2].deltaTime, 0.125f);
    EXPECT_EQ(seen[0].elapsedUpdates, 1);
    EXPECT_EQ(seen[2].elapsedUpdates, 3);
}

// A throwing predicate rejects its own wait and does not stop the ones behind it. WaitWhile
// resolves when its predicate turns false, here at the second advance, when elapsedUpdates is 2.
TEST(PromiseTimerTest, WaitsSettleInInsertionOrderAndThrowingPredicatesReject) {
    PromiseTimer timer;
    std::vector<std::string> log;
    int evaluations = 0;
    timer.WaitUntil([](const TimeData&) { return true; }).Then([&] { log.push_back("first"); });
    timer.WaitUntil([&](const TimeData&) -> bool {
             ++evaluations;
             throw FormatException("bad predicate");
         })
        .Catch([&](const std::exception_ptr& e) { log.push_back(FullText(e)); });
    timer.WaitUntil([](const TimeData&) { return true; }).Then([&] { log.push_back("third"); });
    timer.WaitWhile([](const TimeData& t) { return t.elapsedUpdates < 2; }).Then([&] { log.push_back("while"); });

    timer.Update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "System.FormatException: bad predicate", "third"}));
    timer.Update(0.1f);
    EXPECT_EQ(log.back(), "while");
    EXPECT_EQ(evaluations, 1) << "a rejected wait is removed";
    EXPECT_EQ(timer.waitCount(), 0u);
}

// If the new wait were evaluated in the same pass it would resolve at advance 1, and a handler
// that keeps adding zero waits could hold Update forever.
TEST(PromiseTimerTest, WaitAddedByAHandlerDuringAnAdvanceIsFirstEvaluatedAtTheNextOne) {
    PromiseTimer timer;
    int advance = 0;
    std::shared_ptr<AdvanceWatch> next;
    timer.WaitFor(0.0f).Then([&] { next = Watch(timer.WaitFor(0.0f), advance); });
    ++advance;
    timer.Update(0.1f);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->resolvedAt, 0);
    ++advance;
    timer.Update(0.1f);
    EXPECT_EQ(next->resolvedAt, 2);
}

TEST(PromiseTimerTest, CancelRejectsAndRemovesTheWaitEvenDuringAnAdvance) {
    PromiseTimer timer;
    int advance = 0;
    auto cancelled = timer.WaitFor(1.0f);
    auto out = Watch(cancelled, advance);
    EXPECT_TRUE(timer.Cancel(cancelled));
    EXPECT_EQ(out->error, "System.OperationCanceledException: Promise was cancelled by user.");
    EXPECT_EQ(timer.waitCount(), 0u);
    EXPECT_FALSE(timer.Cancel(cancelled)) << "no longer waiting";

    // A handler running inside Update cancels a wait later in the list: that one is not evaluated.
    int laterEvaluations = 0;
    // Declared ahead of the first wait because that wait's handler refers to it; the real promise
    // is assigned before Update runs the handler. Being first in the list, the zero wait cancels
    // this one before its turn.
    Promise<> later;
    timer.WaitFor(0.0f).Then([&] { timer.Cancel(later); });
    later = timer.WaitUntil([&](const TimeData&) { return ++laterEvaluations > 0; });
    timer.Update(0.1f);
    EXPECT_EQ(laterEvaluations, 0);
    EXPECT_EQ(later.state(), PromiseState::Rejected);
    EXPECT_EQ(timer.waitCount(), 0u);
}

TEST(PromiseTimerTest, MisuseIsReportedNotCrashing) {
    PromiseTimer timer;
    int advance = 0;
    // A null predicate gives a rejected promise, so the caller learns of it through the usual
    // error handler and not through an exception.
    EXPECT_NE(Watch(timer.WaitUntil(nullptr), advance)->error, "");

    // Resolved by its owner before the timer got to it: the wait just goes.
    auto byHand = timer.WaitFor(0.0f);
    // The handle shares its state with the timer's wait, so Update must notice that it is settled;
    // resolving it again would throw.
    byHand.Resolve();
    EXPECT_NO_THROW(timer.Update(0.1f));
    EXPECT_EQ(timer.waitCount(), 0u);

    std::string nested;
    // The nested Update throws inside a handler, so the error becomes a rejection that Catch
    // receives, and the outer Update carries on.
    timer.WaitFor(0.0f).Then([&] { timer.Update(0.1f); }).Catch([&](const std::exception_ptr& e) {
        nested = Message(e);
    });
    timer.Update(0.1f);
    EXPECT_NE(nested.find("inside its own update"), std::string::npos);
}

}  // namespace
}  // namespace engine
