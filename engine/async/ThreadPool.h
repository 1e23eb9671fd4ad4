// A fixed set of worker threads running Tasks in the order started. The work must not touch app
// state (scene, event bus, container, UI); it receives its inputs as arguments or state and hands its
// output back only as the task's result.
//
// Threads: Run may be called from any thread. Shutdown (and the destructor) from any thread but the
// pool's own: queued tasks are dropped (they never run and never complete), running ones are joined.
// Run after Shutdown returns a task that never runs.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/Task.h"

namespace engine {

class ThreadPool {
public:
    explicit ThreadPool(std::size_t threadCount = DefaultThreadCount());
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The application's pool, made on first use; the host shuts it down when the application ends.
    static ThreadPool& Shared();
    // Cores minus one (the main thread's), at least two.
    static std::size_t DefaultThreadCount();

    std::size_t threadCount() const { return _threads.size(); }

    // Runs work() (an action or a function) on a pool thread.
    template <typename Work>
    auto Run(Work work) {
        using R = std::invoke_result_t<Work&>;
        return Start<R>(std::move(work));
    }
    // Runs work(state) with the state moved into the task.
    template <typename State, typename Work>
    auto Run(State state, Work work) {
        using R = std::invoke_result_t<Work&, State&>;
        return Start<R>([state = std::move(state), work = std::move(work)]() mutable { return work(state); });
    }

    void Shutdown();

    // Jobs queued or running, and a wait of at most `maxMs` for none to be left: for a host whose
    // simulated time must not run ahead of the work it handed to the pool.
    std::size_t busyCount();
    void WaitIdle(int maxMs);

private:
    template <typename R, typename Work>
    Task<R> Start(Work work) {
        auto job = std::make_shared<detail::TaskJobOf<R, Work>>(std::move(work));
        Enqueue(job);
        return Task<R>(std::move(job));
    }

    void Enqueue(std::shared_ptr<detail::TaskJob> job);
    void WorkerLoop();
    bool IsPoolThread() const;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::shared_ptr<detail::TaskJob>> _queue;
    std::size_t _running = 0;
    bool _stopping = false;
    std::vector<std::thread> _threads;
    std::vector<std::thread::id> _threadIds;  // fixed after construction; read by IsPoolThread
    std::mutex _joinMutex;
};

}  // namespace engine
