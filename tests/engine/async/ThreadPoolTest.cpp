/*
 * Runs work on small pools of two threads and checks results, faults and shutdown from the test
 * thread. Promises used as gates hold tasks at a known point, so the checks do not rely on timing.
 * Completion is polled, because asking for a result early throws instead of waiting. For shutdown,
 * the order of events matters: both workers are busy first, then tasks are queued, and the gate
 * opens once the queue has been dropped.
 */
#include "engine/async/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/kernel/Exceptions.h"

namespace engine {
namespace {

// Polls as the main thread's frame loop would; fails the test instead of hanging.
template <typename T>
bool PollUntilCompleted(const Task<T>& task) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task.IsCompleted()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

TEST(ThreadPoolTest, DefaultSizeIsCoresMinusOneAndAtLeastTwo) {
    std::size_t cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the number is unknown, and subtracting 1 from an
    // unsigned 0 would wrap to a huge value. Eight cores give 7, while one core or an unknown
    // number gives the minimum of 2.
    EXPECT_EQ(ThreadPool::DefaultThreadCount(), std::max<std::size_t>(2, cores > 0 ? cores - 1 : 0));
    EXPECT_GE(ThreadPool::Shared().threadCount(), 2u);
}

TEST(ThreadPoolTest, ResultOfATaskIsSeenOnTheMainThreadAfterItCompletes) {
    ThreadPool pool(2);
    const auto mainThread = std::this_thread::get_id();
    std::promise<void> gate;
    // The shared future is captured by copy. Until the gate is set the task cannot finish, so the
    // three checks below surely see it incomplete.
    auto opened = gate.get_future().share();
    auto task = pool.Run([opened, mainThread] {
        opened.wait();
        std::vector<std::string> lines;
        for (int i = 0; i < 1000; ++i) lines.push_back("line " + std::to_string(i));
        lines.push_back(std::this_thread::get_id() == mainThread ? "main" : "pool");
        return lines;
    });
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_THROW(task.Result(), InvalidOperationException) << "never blocks";
    EXPECT_EQ(task.Exception(), nullptr);

    gate.set_value();
    ASSERT_TRUE(PollUntilCompleted(task));
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(task.status(), TaskStatus::RanToCompletion);
    // The loop adds 1000 lines, the last at index 999, and the thread marker makes 1001.
    ASSERT_EQ(task.Result().size(), 1001u);
    EXPECT_EQ(task.Result()[999], "line 999");
    EXPECT_EQ(task.Result().back(), "pool");
}

TEST(ThreadPoolTest, ActionAndStateFormsRun) {
    ThreadPool pool(2);
    std::atomic<int> ran{0};
    Task<> action = pool.Run([&ran] { ran.fetch_add(1); });
    Task<std::size_t> withState =
        pool.Run(std::string("state moved into the task"), [](const std::string& s) { return s.size(); });
    ASSERT_TRUE(PollUntilCompleted(action));
    ASSERT_TRUE(PollUntilCompleted(withState));
    EXPECT_EQ(ran.load(), 1);
    EXPECT_EQ(withState.Result(), 25u);
}

TEST(ThreadPoolTest, FaultCarriesTheErrorOfTheWorkAsInnerOfAnAggregate) {
    ThreadPool pool(2);
    Task<int> task = pool.Run([]() -> int { throw FormatException("bad gallery bytes"); });
    ASSERT_TRUE(PollUntilCompleted(task));
    EXPECT_TRUE(task.IsFaulted());
    // The work's own error is wrapped, so callers look for it as the inner exception. Even a plain
    // std::runtime_error gets this wrapping and is shown as System.Exception.
    EXPECT_EQ(FullText(task.Exception()),
              "System.AggregateException: One or more errors occurred. ---> System.FormatException: bad gallery bytes");
    try {
        std::rethrow_exception(task.Exception());
    } catch (const AggregateException& e) {
        EXPECT_EQ(Message(e.InnerException()), "bad gallery bytes");
    }
    EXPECT_THROW(task.Result(), AggregateException);

    Task<> plain = pool.Run([] { throw std::runtime_error("not an engine error"); });
    ASSERT_TRUE(PollUntilCompleted(plain));
    EXPECT_EQ(FullText(plain.Exception()),
              "System.AggregateException: One or more errors occurred. ---> System.Exception: not an engine error");
}

TEST(ThreadPoolTest, ShutdownDropsQueuedTasksAndJoinsRunningOnes) {
    ThreadPool pool(2);
    std::promise<void> gate;
    auto opened = gate.get_future().share();
    std::atomic<int> running{0};
    std::atomic<int> queuedRan{0};
    auto blocker = [&running, opened] {
        running.fetch_add(1);
        opened.wait();
        return 7;
    };
    // Two blockers occupy both workers. Waiting until both have counted themselves guarantees that
    // whatever is queued next finds no free thread.
    Task<int> a = pool.Run(blocker);
    Task<int> b = pool.Run(blocker);
    while (running.load() < 2) std::this_thread::yield();

    // The queued tasks' captures go when the queue is dropped; only then is the gate opened, so the
    // running tasks cannot pick them up.
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    for (int i = 0; i < 3; ++i) pool.Run([&queuedRan, token] { queuedRan.fetch_add(1); });
    // The test gives up its own reference, leaving those held by the queued tasks. Otherwise watch
    // would never expire and the opener would spin forever.
    token.reset();
    // Shutdown joins the blocked workers, so this thread cannot open the gate itself while it is
    // inside that call.
    std::thread opener([&] {
        while (!watch.expired()) std::this_thread::yield();
        gate.set_value();
    });
    pool.Shutdown();
    opener.join();

    EXPECT_TRUE(a.IsCompleted()) << "running tasks were joined";
    EXPECT_EQ(b.Result(), 7);
    EXPECT_EQ(queuedRan.load(), 0);
    Task<> late = pool.Run([&queuedRan] { queuedRan.fetch_add(1); });
    // Work handed in after shutdown still yields a task, but it stays waiting. Polling it for
    // completion would run into the deadline.
    EXPECT_EQ(late.status(), TaskStatus::WaitingToRun);
    pool.Shutdown();  // a second call is harmless
}

}  // namespace
}  // namespace engine
