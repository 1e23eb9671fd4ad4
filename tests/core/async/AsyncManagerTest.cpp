/*
 * Tests the main-thread queues, tweens, timed waits and close event of AsyncManager. Work may be
 * queued from several threads, but it runs in the pump's step when the test advances a frame.
 * Plain actions and actions paired with a state wait in two queues, the plain one drained first,
 * and much of what is checked follows from that order. Tweens and timed waits are driven by the
 * frame length handed to Frames, so their results can be worked out exactly.
 */
#include "core/async/AsyncManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Runtime.h"
#include "tests/support/EngineFixture.h"

namespace corvalin {
namespace {

using engine::Promise;
using engine::Vector3;

class AsyncManagerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Kept so that a test can look at the promise Create returned; the pump has to exist
        // before a test runs frames.
        created = AsyncManager::Create();
    }
    Promise<> created;
};

TEST_F(AsyncManagerTest, CreateMakesThePumpObjectAndResolvesAtOnce) {
    EXPECT_EQ(created.state(), engine::PromiseState::Resolved);
    ASSERT_NE(AsyncManager::instance(), nullptr);
    EXPECT_EQ(AsyncManager::instance()->gameObject()->name(), "AsyncManager");
    bool chained = false;
    created.Then([&] { chained = true; });
    EXPECT_TRUE(chained);
}

TEST_F(AsyncManagerTest, QueuesDrainPlainFirstThenStatePairsIncludingItemsQueuedMeanwhile) {
    std::vector<std::string> order;
    // When a1 runs, a2 is already waiting, so a3 lands behind it in the plain queue and still runs
    // in this drain. In the same way s3 lands behind s2 among the pairs.
    AsyncManager::ExecuteOnMainThread([&] {
        order.push_back("a1");
        AsyncManager::ExecuteOnMainThread([&] { order.push_back("a3 (queued by a1)"); });
        AsyncManager::ExecuteOnMainThread(std::any(std::string("s3")), [&](std::any& s) {
            order.push_back(std::any_cast<std::string>(s) + " (queued by a1)");
        });
    });
    AsyncManager::ExecuteOnMainThread(std::any(std::string("s1")), [&](std::any& s) {
        order.push_back(std::any_cast<std::string>(s));
        AsyncManager::ExecuteOnMainThread([&] { order.push_back("a4 (queued by s1)"); });
    });
    // A pair without a function must not end the drain: s2, queued after it, is still expected in
    // the same frame.
    AsyncManager::ExecuteOnMainThread(std::any(1), nullptr);  // skipped
    AsyncManager::ExecuteOnMainThread(std::any(std::string("s2")), [&](std::any& s) {
        order.push_back(std::any_cast<std::string>(s));
    });
    std::thread other([&] { AsyncManager::ExecuteOnMainThread([&] { order.push_back("a2 (other thread)"); }); });
    // Joining first fixes a2's place behind a1 and makes sure it is queued before the frame
    // starts.
    other.join();

    EXPECT_TRUE(order.empty());  // nothing runs outside the pump's step
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "a2 (other thread)", "a3 (queued by a1)", "s1", "s2",
                                               "s3 (queued by a1)"}));
    Frames(1);  // an action queued by a pair waits for the next plain drain
    EXPECT_EQ(order.back(), "a4 (queued by s1)");
}

TEST_F(AsyncManagerTest, AResetDropsQueuedWorkWhoseDestructorQueuesMoreFromAnotherThread) {
    // Dropping the last hold on a stand-in's object waits for its thread, which queues work for the
    // main thread as it stops: the reset must not hold the queue's lock while it drops work.
    struct PostsWhenDropped {
        explicit PostsWhenDropped(std::shared_ptr<bool> flag) : ran(std::move(flag)) {}
        ~PostsWhenDropped() {
            // The join is what makes a held lock fatal: the poster would wait for the lock while
            // the thread holding it waits here for the poster. A recursive mutex would not help,
            // as the two are different threads.
            std::thread poster([ran = ran] { AsyncManager::ExecuteOnMainThread([ran] { *ran = true; }); });
            poster.join();
        }
        // Shared, because the action queued by the destructor can outlive this object.
        std::shared_ptr<bool> ran;
    };
    auto ran = std::make_shared<bool>(false);
    // One object goes into each queue, first as the state of a pair and then as a capture of a
    // plain action, so dropping either queue runs the destructor.
    AsyncManager::ExecuteOnMainThread(std::any(std::make_shared<PostsWhenDropped>(ran)),
                                      [](std::any&) {});
    AsyncManager::ExecuteOnMainThread([holder = std::make_shared<PostsWhenDropped>(ran)] {});
    engine::Runtime::Reset();
    // A new pump and one frame give anything that survived the reset its chance to run and set the
    // flag.
    AsyncManager::Create();
    Frames(1);
    EXPECT_FALSE(*ran);  // what the dropped work queued went with it
}

TEST_F(AsyncManagerTest, ThrowingActionIsLostAndLeavesTheRestForTheNextFrame) {
    std::vector<std::string> order;
    AsyncManager::ExecuteOnMainThread([&] { order.push_back("first"); });
    // The throwing action is already out of the queue when it fails, so it is not tried again. Its
    // throw ends the whole step: the pair is held back too, although it sits in the other queue.
    AsyncManager::ExecuteOnMainThread([] { throw engine::InvalidOperationException("boom"); });
    AsyncManager::ExecuteOnMainThread([&] { order.push_back("after"); });
    AsyncManager::ExecuteOnMainThread(std::any(), [&](std::any&) { order.push_back("pair"); });
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("System.InvalidOperationException: boom"), std::string::npos);
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "after", "pair"}));
}

TEST_F(AsyncManagerTest, ManyThreadsQueueingLoseNothingAndKeepEachThreadsOrder) {
    constexpr int THREADS = 6, EACH = 500;
    // The inner vectors are filled by the queued actions, which run on the main thread, so they
    // need no lock although six threads do the queueing.
    std::vector<std::vector<int>> seen(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < EACH; ++i) {
                // Odd numbers go to the plain queue and even ones to the pairs, 250 of each per
                // thread. A thread's items may therefore interleave differently than they were
                // queued, and order is checked for each parity apart.
                if (i % 2) {
                    AsyncManager::ExecuteOnMainThread([&, t, i] { seen[t].push_back(i); });
                } else {
                    AsyncManager::ExecuteOnMainThread(std::any(i), [&, t](std::any& s) {
                        seen[t].push_back(std::any_cast<int>(s));
                    });
                }
            }
        });
    }
    // Frames run while the threads may still be queueing, so drains and additions overlap. The
    // frame after the joins collects whatever is left.
    for (int f = 0; f < 20; ++f) Frames(1);
    for (auto& thread : threads) thread.join();
    Frames(1);
    for (int t = 0; t < THREADS; ++t) {
        // An exact size catches items that ran twice as well as lost ones.
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(EACH));
        // Within one queue each thread's items keep their order.
        std::vector<int> odd, even;
        for (int v : seen[t]) (v % 2 ? odd : even).push_back(v);
        EXPECT_TRUE(std::is_sorted(odd.begin(), odd.end()));
        EXPECT_TRUE(std::is_sorted(even.begin(), even.end()));
    }
}

TEST_F(AsyncManagerTest, TweenSetsEachAdvanceAndFinishesOnlyPastTheEnd) {
    std::vector<float> values;
    float current = 0.25f;
    bool done = false;
    // The way from 0.25 to 1.0 is 0.75, and an advance of 0.125 s is a quarter of the 0.5 s, so
    // the value grows by 0.1875 each time. The fourth advance reaches the end exactly without
    // finishing; the fifth sets 1.0 again and resolves. These fractions are exact in binary, which
    // allows comparing with ==.
    AsyncManager::Tween([&] { return current; }, [&](float v) { values.push_back(v); }, 1.0f, 0.5f).Then([&] {
        done = true;
    });
    EXPECT_TRUE(values.empty());  // nothing is set at the call
    for (int advance = 1; advance <= 5; ++advance) {
        Frames(1, 0.125f);
        EXPECT_EQ(done, advance == 5) << "advance " << advance;
    }
    EXPECT_EQ(values, (std::vector<float>{0.4375f, 0.625f, 0.8125f, 1.0f, 1.0f}));

    // The spherical form of a float between 0 and 1 gives the same values, either direction.
    for (float end : {1.0f, 0.0f}) {
        std::vector<float> linear, cubic;
        float start = 1.0f - end;
        AsyncManager::Tween([&] { return start; }, [&](float v) { linear.push_back(v); }, end, 0.5f);
        AsyncManager::TweenCubic([&] { return start; }, [&](float v) { cubic.push_back(v); }, end, 0.5f);
        // The lambdas refer to locals of this loop pass, so both tweens must be over before it
        // ends: 0.6 s of frames outlasts the 0.5 s duration.
        Frames(6, 0.1f);
        ASSERT_EQ(linear.size(), cubic.size());
        for (std::size_t i = 0; i < linear.size(); ++i) EXPECT_NEAR(linear[i], cubic[i], 1e-5f);
    }
}

TEST_F(AsyncManagerTest, TweenEdgeCases) {
    // No getter: starts from 0. Duration 0: the end value at the first advance, and done.
    std::vector<float> fromZero;
    // A quarter of the one-second way from 0 to 2 gives 0.5 in the first frame.
    AsyncManager::Tween(nullptr, [&](float v) { fromZero.push_back(v); }, 2.0f, 1.0f);
    std::vector<float> instant;
    bool instantDone = false;
    AsyncManager::Tween([] { return 5.0f; }, [&](float v) { instant.push_back(v); }, 9.0f, 0.0f).Then([&] {
        instantDone = true;
    });
    Frames(1, 0.25f);
    EXPECT_EQ(fromZero, (std::vector<float>{0.5f}));
    EXPECT_EQ(instant, (std::vector<float>{9.0f}));
    EXPECT_TRUE(instantDone);

    // A vector tween; a throwing setter rejects and stops where it was.
    std::vector<Vector3> positions;
    AsyncManager::Tween([] { return Vector3(0, 0, 0); }, [&](Vector3 v) { positions.push_back(v); },
                        Vector3(4, 0, -4), 1.0f);
    int calls = 0;
    std::string error;
    AsyncManager::TweenCubic(nullptr, [&](float) {
        // The second frame's call throws and rejects the promise. The third frame must not call
        // the setter again, so the count stays at 2.
        if (++calls == 2) throw engine::InvalidOperationException("setter failed");
    }, 1.0f, 1.0f).Catch([&](const std::exception_ptr& e) { error = engine::Message(e); });
    Frames(3, 0.25f);
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_EQ(positions[0], Vector3(1, 0, -1));
    EXPECT_EQ(positions[2], Vector3(3, 0, -3));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(error, "setter failed");
}

TEST_F(AsyncManagerTest, TimerWaitsSkipFrameAndTimePredicates) {
    Frames(1);
    bool skipped = false;
    AsyncManager::SkipFrame().Then([&] { skipped = true; });
    EXPECT_FALSE(skipped);  // not at once, between two frames
    Frames(1);
    EXPECT_TRUE(skipped);

    int resolvedAt = 0;
    int frame = 0;
    // Four frames of 0.25 s add up to exactly 1.0, and reaching the time is enough here, unlike a
    // tween, which has to pass its end.
    AsyncManager::WaitFor(1.0f).Then([&] { resolvedAt = frame; });
    for (frame = 1; frame <= 5; ++frame) Frames(1, 0.25f);
    EXPECT_EQ(resolvedAt, 4);

    std::vector<int> updates;
    // The recorded counts start at 1, so this form is first tested in a frame and not at the call.
    // They stop at 3 although five frames run.
    AsyncManager::WaitUntil([&](const engine::TimeData& t) {
        updates.push_back(t.elapsedUpdates);
        return t.elapsedUpdates == 3;
    });
    bool whileDone = false;
    // After one frame 0.1 is still below 0.2; after two the elapsed time equals 0.2 and the
    // condition no longer holds.
    AsyncManager::WaitWhile([](const engine::TimeData& t) { return t.elapsedTime < 0.2f; }).Then([&] {
        whileDone = true;
    });
    Frames(2, 0.1f);
    EXPECT_TRUE(whileDone);
    Frames(3, 0.1f);
    EXPECT_EQ(updates, (std::vector<int>{1, 2, 3}));
}

TEST_F(AsyncManagerTest, CloseEventRunsHandlersInSubscriptionOrderOnQuit) {
    std::vector<int> calls;
    // Subscribing from another thread is allowed; the join makes this handler the first in order.
    std::thread other([&] { AsyncManager::OnApplicationClose().Add([&] { calls.push_back(1); }); });
    other.join();
    auto removed = AsyncManager::OnApplicationClose().Add([&] { calls.push_back(99); });
    AsyncManager::OnApplicationClose().Add([&] { calls.push_back(2); });
    AsyncManager::OnApplicationClose().Remove(removed);
    engine::Application::Quit();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(AsyncManagerTest, CloseEventWithoutSubscribersDoesNothing) {
    engine::Application::Quit();
    Frames(1);
    // Raising the event with no handlers must not surface as a logged error.
    EXPECT_TRUE(logLines.empty());
}

}  // namespace
}  // namespace corvalin
