/*
 * Passes jobs from callers to worker threads through one queue guarded by _mutex. Enqueue appends
 * a job and wakes a worker; WorkerLoop takes the oldest, counts it in _running and executes it
 * unlocked. When nothing is queued or running it signals _idle, which WaitIdle waits on. Shutdown
 * sets _stopping, empties the queue and joins the threads; from then on Enqueue drops what it is
 * given.
 */
#include "engine/async/ThreadPool.h"

#include <algorithm>
#include <chrono>

#include "engine/kernel/MainThread.h"

namespace engine {

ThreadPool::ThreadPool(std::size_t threadCount) {
    ENGINE_ASSERT(threadCount > 0, "a thread pool needs at least one thread");
    _threads.reserve(threadCount);
    for (std::size_t i = 0; i < threadCount; ++i) {
        _threads.emplace_back([this] { WorkerLoop(); });
        _threadIds.push_back(_threads.back().get_id());
    }
}

ThreadPool::~ThreadPool() { Shutdown(); }

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool;
    return pool;
}

std::size_t ThreadPool::DefaultThreadCount() {
    std::size_t cores = std::thread::hardware_concurrency();
    // hardware_concurrency may report 0, and one less would wrap in an unsigned type, hence the
    // guard: 1 core gives 2 threads, 8 give 7.
    return std::max<std::size_t>(2, cores > 0 ? cores - 1 : 0);
}

void ThreadPool::Enqueue(std::shared_ptr<detail::TaskJob> job) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        _queue.push_back(std::move(job));
    }
    _wake.notify_one();
}

void ThreadPool::WorkerLoop() {
    for (;;) {
        std::shared_ptr<detail::TaskJob> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) return;
            job = std::move(_queue.front());
            _queue.pop_front();
            // Counted under the same lock that took the job, so busyCount and WaitIdle never miss
            // it between queue and execution.
            ++_running;
        }
        job->Execute();
        // Released outside the lock and before the count drops, since the last reference destroys
        // the task's result.
        job.reset();
        {
            std::lock_guard lock(_mutex);
            --_running;
            if (_running == 0 && _queue.empty()) _idle.notify_all();
        }
    }
}

std::size_t ThreadPool::busyCount() {
    std::lock_guard lock(_mutex);
    return _queue.size() + _running;
}

void ThreadPool::WaitIdle(int maxMs) {
    std::unique_lock lock(_mutex);
    _idle.wait_for(lock, std::chrono::milliseconds(maxMs), [this] { return _running == 0 && _queue.empty(); });
}

bool ThreadPool::IsPoolThread() const {
    auto self = std::this_thread::get_id();
    return std::find(_threadIds.begin(), _threadIds.end(), self) != _threadIds.end();
}

void ThreadPool::Shutdown() {
    ENGINE_ASSERT(!IsPoolThread(), "a thread pool cannot be shut down from one of its own threads");
    std::deque<std::shared_ptr<detail::TaskJob>> dropped;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        dropped.swap(_queue);
    }
    // Dropped work is released before waiting for the running tasks, outside the lock.
    dropped.clear();
    _wake.notify_all();
    // Concurrent calls take turns here: the second waits for the joins, then finds no thread
    // joinable.
    std::lock_guard joining(_joinMutex);
    for (auto& thread : _threads) {
        if (thread.joinable()) thread.join();
    }
}

}  // namespace engine
