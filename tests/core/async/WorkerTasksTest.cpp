/*
 * Tests work that leaves the main thread and the ways its results come back, together with the
 * caches and the routine service that support this. Tasks run on other threads, while promises
 * settle and callbacks run when the test advances a frame. Gates hold tasks back until the test
 * has checked the state before completion, and waiting loops mix frames with real sleeps so that
 * the workers get time. Where delivery must not happen, the tests first wait for the tasks to end
 * and then count frames, so that a pending promise proves something.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/async/BoxingCache.h"
#include "core/async/ClosureCache.h"
#include "core/async/DoMainThread.h"
#include "core/async/RoutineExecutorService.h"
#include "core/async/ThreadedExecutor.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/MainThread.h"
#include "tests/support/EngineFixture.h"

namespace corvalin {
namespace {

using engine::Promise;

// Holds worker tasks until the test opens it, so that a task cannot end before the call returns.
class Gate {
public:
    // Polls instead of blocking on a condition variable, so opening the gate takes effect within a
    // short sleep and releases all waiting tasks.
    void Wait() const {
        while (!_open.load()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    void Open() { _open.store(true); }

private:
    // Written by the test's thread and read by workers, hence atomic.
    std::atomic<bool> _open{false};
};

class WorkerTasksTest : public testing::EngineTest {
protected:
    // Waits (real time, for the pool) until every task holding `token` has dropped its captures,
    // which the pool does just before it publishes the task as ended.
    static bool UntilReleased(const std::shared_ptr<int>& token) {
        for (int i = 0; i < 5000 && token.use_count() > 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the publish right after
        // A count of 1 means that the test's own pointer is the last one. False means the tasks
        // had not let go within some five seconds.
        return token.use_count() == 1;
    }
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
    }
    // Frames (with real time for the pool between them) until the condition holds.
    static bool FramesUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        // The condition is called up to twice per round and once more at the end, so one with side
        // effects must not count on running once per frame.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Frames(1);
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
};

TEST_F(WorkerTasksTest, WorkRunsOffTheMainThreadAndTheContinuationInAFrameStep) {
    Gate gate;
    // Starts with the opposite of the expected value, so the test fails if the work never writes
    // it. The flag for the continuation does the same.
    std::atomic<bool> workOnMain{true};
    bool continuationOnMain = false;
    int settledInFrame = -1;
    int frame = 0;
    Promise<int> result = AsyncManager::ExecuteOnAnotherThread([&] {
        gate.Wait();
        workOnMain = engine::IsMainThread();
        return 42;
    });
    result.Then([&](const int& value) {
        EXPECT_EQ(value, 42);
        continuationOnMain = engine::IsMainThread();
        settledInFrame = frame;
    });
    EXPECT_TRUE(result.IsPending());
    Frames(2);
    EXPECT_TRUE(result.IsPending());  // the task is held
    gate.Open();
    ASSERT_TRUE(FramesUntil([&] {
        // Counts calls of this condition, not frames. The first call comes before the first frame,
        // so any settling inside a frame sees a value above 0.
        ++frame;
        return !result.IsPending();
    }));
    EXPECT_FALSE(workOnMain.load());
    EXPECT_TRUE(continuationOnMain);
    EXPECT_GT(settledInFrame, 0);  // in a frame's routine step, not inside the call
}

TEST_F(WorkerTasksTest, ActionStateAndBoxedForms) {
    std::atomic<int> ran{0};
    Promise<> action = AsyncManager::ExecuteOnAnotherThread([&] { ++ran; });
    // The state is handed to the worker and reaches the function as a modifiable reference; the
    // length of "four" comes back as 4.
    Promise<std::size_t> withState =
        AsyncManager::ExecuteOnAnotherThread(std::string("four"), [](std::string& s) { return s.size(); });
    struct Resize {
        int width, height;
    };
    // The function receives a box around the struct and reads it through Value: 3 * 5 gives 15.
    Promise<int> boxed = AsyncManager::ExecuteOnAnotherThreadBoxed(
        Resize{3, 5}, [](BoxingCache<Resize>::Boxed& box) { return box.Value.width * box.Value.height; });
    std::size_t length = 0;
    int area = 0;
    withState.Then([&](const std::size_t& n) { length = n; });
    boxed.Then([&](const int& a) { area = a; });
    ASSERT_TRUE(FramesUntil([&] { return !action.IsPending() && !withState.IsPending() && !boxed.IsPending(); }));
    EXPECT_EQ(action.state(), engine::PromiseState::Resolved);
    EXPECT_EQ(ran.load(), 1);
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(area, 15);
}

TEST_F(WorkerTasksTest, ThrowingWorkRejectsWithAnAggregateHoldingTheInnerError) {
    Promise<int> failing = AsyncManager::ExecuteOnAnotherThread([]() -> int { throw engine::FormatException("bad row"); });
    std::exception_ptr error;
    failing.Catch([&](const std::exception_ptr& e) { error = e; });
    ASSERT_TRUE(FramesUntil([&] { return !failing.IsPending(); }));
    ASSERT_TRUE(error);
    // The stored error has to be rethrown to reach its type. If it were not an aggregate, it would
    // leave this block uncaught and fail the test.
    try {
        std::rethrow_exception(error);
    } catch (const engine::AggregateException& aggregate) {
        EXPECT_EQ(engine::FullText(aggregate.InnerException()), "System.FormatException: bad row");
        EXPECT_EQ(aggregate.FullText(),
                  "System.AggregateException: One or more errors occurred. ---> System.FormatException: bad row");
    }
}

// A type used by this test alone: the cache is a template, so boxes of other types do not disturb
// the counts below.
struct TwelveParams {
    int index = 0;
};

TEST_F(WorkerTasksTest, TwelveBoxedCallsAtOnceLeaveTwelveBoxesInThePool) {
    using Cache = BoxingCache<TwelveParams>;
    EXPECT_EQ(Cache::PoolCount(), 10u);
    Gate gate;
    std::vector<Promise<int>> calls;
    for (int i = 0; i < 12; ++i) {
        // Captures the gate by reference, so the gate must stay alive until all twelve tasks are
        // through; the wait below sees to that.
        calls.push_back(AsyncManager::ExecuteOnAnotherThreadBoxed(TwelveParams{i}, [&gate](Cache::Boxed& box) {
            gate.Wait();
            return box.Value.index;
        }));
    }
    // The closed gate keeps all twelve boxes in use, so none can have come back before this count.
    EXPECT_EQ(Cache::PoolCount(), 0u);  // ten from the pool, two made
    gate.Open();
    ASSERT_TRUE(FramesUntil([&] {
        for (auto& c : calls) {
            if (c.IsPending()) return false;
        }
        return true;
    }));
    // Every box returns, including the two made on demand, so the pool grows from 10 to 12 and is
    // not cut back.
    EXPECT_EQ(Cache::PoolCount(), 12u);
}

TEST_F(WorkerTasksTest, DestroyedPumpLeavesTheWorkerPromisePending) {
    auto gate = std::make_shared<Gate>();  // the task may outlive the test
    auto ended = std::make_shared<int>(0);  // released by the task just before it is published as ended
    // Both pointers are captured by value: the promise is never going to settle, so the test
    // cannot use it to learn when the task is done.
    Promise<int> orphan = AsyncManager::ExecuteOnAnotherThread([gate, ended] {
        gate->Wait();
        return 1;
    });
    // The pump goes while the task is still held at the gate, so the result appears when nobody is
    // left to deliver it.
    engine::Object::Destroy(AsyncManager::instance()->gameObject());
    Frames(1);
    gate->Open();
    ASSERT_TRUE(UntilReleased(ended));
    // Counted in frames once the work is over: a live pump would have settled it in the first.
    Frames(10);
    EXPECT_TRUE(orphan.IsPending());
}

// Adds an executor component on an object of its own and collects debug lines, on top of the
// AsyncManager pump from the base fixture.
class ThreadedExecutorTest : public WorkerTasksTest {
protected:
    void SetUp() override {
        WorkerTasksTest::SetUp();
        executor = engine::GameObject::Create("Gallery")->AddComponent<ThreadedExecutor>();
        AppLog::SetListener([this](AppLogLevel level, const std::string& tag, const std::string& message) {
            std::lock_guard<std::mutex> guard(_lock);
            // Other levels are dropped, so the exact comparison of these lines is not upset by
            // them.
            if (level == AppLogLevel::Debug) debugLines.push_back(tag + ": " + message);
        });
    }
    void TearDown() override {
        // Detached first, since the listener captures this fixture.
        AppLog::SetListener(nullptr);
        WorkerTasksTest::TearDown();
    }
    ThreadedExecutor* executor = nullptr;
    std::vector<std::string> debugLines;

private:
    std::mutex _lock;
};

TEST_F(ThreadedExecutorTest, PromiseFormResolvesOrRejectsWithFail) {
    Promise<int> ok = executor->ExecuteAction([] { return 7; });
    // The cause is not passed on: the IOException with "parse" arrives as a plain System.Exception
    // with the text "Fail :(".
    Promise<int> failing = executor->ExecuteAction([]() -> int { throw engine::IOException("parse"); });
    int value = 0;
    std::string error;
    ok.Then([&](const int& v) { value = v; });
    failing.Catch([&](const std::exception_ptr& e) { error = engine::FullText(e); });
    ASSERT_TRUE(FramesUntil([&] { return !ok.IsPending() && !failing.IsPending(); }));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(error, "System.Exception: Fail :(");
}

TEST_F(ThreadedExecutorTest, CallbackFormCallsBackOnlyOnSuccess) {
    std::vector<std::string> results;
    // Atomic because both tasks count on worker threads. The results need no lock, as their
    // callback runs on the main thread.
    std::atomic<int> ended{0};
    executor->ExecuteAction(
        [&] {
            ++ended;
            return std::string("buckets");
        },
        [&](const std::string& r) {
            EXPECT_TRUE(engine::IsMainThread());
            results.push_back(r);
        });
    executor->ExecuteAction(
        [&]() -> std::string {
            ++ended;
            throw engine::IOException("parse");
        },
        [&](const std::string& r) { results.push_back("failure delivered: " + r); });
    // Two ended tasks are not enough, because the counter rises inside the work, before anything
    // is delivered. The result and the debug line therefore have conditions of their own.
    ASSERT_TRUE(FramesUntil([&] { return ended.load() == 2 && !results.empty() && !debugLines.empty(); }));
    // Further frames give a wrongly delivered failure the time to show up in the results.
    Frames(2);
    EXPECT_EQ(results, (std::vector<std::string>{"buckets"}));
    EXPECT_EQ(debugLines, (std::vector<std::string>{"ThreadedExecutor: Fail :("}));
}

TEST_F(ThreadedExecutorTest, DeactivatedExecutorDeliversNothing) {
    auto gate = std::make_shared<Gate>();  // the tasks may outlive the test
    bool delivered = false;
    // Each task holds a copy, so the count falls back to 1 when both have let go, not after the
    // first.
    auto ended = std::make_shared<int>(0);  // released by both tasks just before they end
    Promise<int> promise = executor->ExecuteAction([gate, ended] {
        gate->Wait();
        return 1;
    });
    executor->ExecuteAction([gate, ended] {
        gate->Wait();
        return 2;
    }, [&](const int&) { delivered = true; });
    // Done while the gate is closed, so neither result can have been delivered earlier. Both the
    // promise form and the callback form must then stay silent.
    executor->gameObject()->SetActive(false);
    gate->Open();
    ASSERT_TRUE(UntilReleased(ended));
    Frames(10);
    EXPECT_TRUE(promise.IsPending());
    EXPECT_FALSE(delivered);
}

// Builds on the plain engine fixture: no AsyncManager is created, so these actions cannot be run
// by its pump.
class DoMainThreadTest : public testing::EngineTest {};

TEST_F(DoMainThreadTest, QueuedActionsRunInAFrameIncludingOnesQueuedMeanwhile) {
    engine::GameObject::Create("SpeechQueue")->AddComponent<DoMainThread>();
    std::vector<std::string> order;
    std::thread recognition([&] {
        DoMainThread::Enqueue([&] {
            order.push_back("result");
            DoMainThread::Enqueue([&] { order.push_back("queued by result"); });
        });
        DoMainThread::Enqueue([&] { order.push_back("sound level"); });
    });
    // Both actions are queued before the frame starts, so the one added by "result" lands behind
    // "sound level" and still runs in the same frame.
    recognition.join();
    EXPECT_TRUE(order.empty());
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"result", "sound level", "queued by result"}));

    order.clear();
    // The failing action is used up by its throw, so the next frame goes on with the one behind
    // it.
    DoMainThread::Enqueue([] { throw engine::InvalidOperationException("recognizer"); });
    DoMainThread::Enqueue([&] { order.push_back("error handler"); });
    Frames(1);
    EXPECT_TRUE(order.empty());  // the throw ended this frame's drain
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"error handler"}));
}

TEST(ClosureCacheTest, ATagKeepsItsFirstFunctionAndNestedCallsGetTheirOwnClosure) {
    using Cache = ClosureCache<int, std::string>;
    auto first = [](int v) { return "first " + std::to_string(v); };
    auto second = [](int v) { return "second " + std::to_string(v); };
    std::vector<std::string> seen;
    auto record = [&](const Cache::Wrapped& wrapped) { seen.push_back(wrapped()); };
    Cache::ExecFunc(record, first, 1, "tag");
    // The function is looked up by tag, so the second lambda is ignored while its argument is
    // used: the result is "first 2". Callers need a separate tag for each function.
    Cache::ExecFunc(record, second, 2, "tag");
    EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "first 2"}));
    // The closure went back after each call, so the pool is full again at ten.
    EXPECT_EQ(Cache::PoolCount("tag"), 10u);

    // A call from inside the higher-order function takes another closure: the outer value stays.
    std::string outerAfterInner;
    std::string result = Cache::ExecFunc<std::string>(
        [&](const Cache::Wrapped& outer) {
            Cache::ExecFunc(
                [&](const Cache::Wrapped& inner) {
                    // The outer and the inner call hold one closure each, which leaves 10 - 2 = 8.
                    EXPECT_EQ(Cache::PoolCount("tag"), 8u);
                    seen.push_back(inner());
                },
                first, 20, "tag");
            // Called after the inner one has finished: with a shared closure this would give
            // "first 20" instead of "first 10".
            outerAfterInner = outer();
            return outerAfterInner + "!";
        },
        first, 10, "tag");
    EXPECT_EQ(outerAfterInner, "first 10");
    EXPECT_EQ(result, "first 10!");
    EXPECT_EQ(seen.back(), "first 20");

    // A throw from the higher-order function loses that closure.
    EXPECT_THROW(Cache::ExecFunc([](const Cache::Wrapped&) { throw std::runtime_error("x"); }, first, 0, "tag"),
                 std::runtime_error);
    // The closure goes back after a normal return and not on a throw, so one of the ten is gone
    // for good.
    EXPECT_EQ(Cache::PoolCount("tag"), 9u);
}

// The path is taken by value because the routine goes on after its caller's argument may be gone.
// The log is a raw pointer and has to outlive the routine.
engine::Routine Send(std::string path, int attempts, std::vector<std::string>* log) {
    for (int i = 0; i < attempts; ++i) {
        log->push_back(path + " " + std::to_string(i));
        co_await engine::NextFrame();
    }
}

TEST_F(WorkerTasksTest, RoutineExecutorServiceRunsTypedRoutinesOnItsHiddenObject) {
    RoutineExecutorService service;
    ASSERT_NE(service.Wrapped(), nullptr);
    std::vector<std::string> log;
    // Calls go through the interface, which has to forward the typed arguments to the routine.
    IRoutineExecutorService& executor = service;
    std::function<engine::Routine(std::string, int, std::vector<std::string>*)> send = &Send;
    executor.Execute(send, std::string("users"), 10, &log);
    // The first step runs inside Execute, before any frame.
    EXPECT_EQ(log, (std::vector<std::string>{"users 0"}));
    Frames(1);
    EXPECT_EQ(log.back(), "users 1");
    engine::Object::Destroy(service.Wrapped()->gameObject());  // at the end of the next frame
    Frames(3);
    // The routine gets one more step, "users 2", before its object goes at the end of that frame.
    // Left running, it would have reached five entries by now.
    EXPECT_EQ(log.size(), 3u);  // stopped with its object
    // With its object gone the service starts nothing and returns a value that tests false.
    EXPECT_FALSE(executor.Execute(send, std::string("after"), 1, &log));
}

}  // namespace
}  // namespace corvalin
