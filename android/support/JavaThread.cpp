/*
 * Runs posted tasks on a lazily started worker thread and counts unfinished work over all such
 * threads. Post queues a task and adds one to the shared count; Loop runs it with the lock
 * released and takes one off, while Stop takes off the tasks it drops. The worker shares ownership
 * of the Core, so a detached loop can still use it after the JavaThread is gone. Where both locks
 * are held, the Core's lock is taken first.
 */
#include "android/support/JavaThread.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/kernel/Debug.h"
#include "engine/kernel/Exceptions.h"

namespace android_side {
namespace {

// Work of every Java thread: taken after a thread's own lock, never before it.
struct AllThreads {
    std::mutex lock;
    std::condition_variable idle;
    int pending = 0;
};

AllThreads& All() {
    static AllThreads* all = new AllThreads();  // Java threads may still finish while the process exits
    return *all;
}

void Finished(int count) {
    AllThreads& all = All();
    std::lock_guard guard(all.lock);
    all.pending -= count;
    if (all.pending == 0) all.idle.notify_all();
}

}  // namespace

struct JavaThread::Core {
    std::string name;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::function<void()>> tasks;
    std::thread thread;
    std::thread::id id;
    bool running = false;  // a task is being run
    bool stopped = false;

    void Loop() {
        std::unique_lock guard(lock);
        while (true) {
            changed.wait(guard, [this] { return stopped || !tasks.empty(); });
            if (stopped) break;
            std::function<void()> task = std::move(tasks.front());
            tasks.pop_front();
            running = true;
            guard.unlock();
            try {
                task();
            } catch (...) {
                engine::Debug::LogError("Uncaught exception in Java thread \"" + name + "\": " +
                                        engine::FullText(std::current_exception()));
            }
            task = nullptr;  // release what the task held before reporting idle
            guard.lock();
            running = false;
            // Counted off only now, so the shared count includes the task being run as well as
            // those queued.
            Finished(1);
            changed.notify_all();
        }
    }
};

JavaThread::JavaThread(std::string name) : _core(std::make_shared<Core>()) {
    _core->name = std::move(name);
}

JavaThread::~JavaThread() { Stop(); }

void JavaThread::Post(std::function<void()> task) {
    std::lock_guard guard(_core->lock);
    if (_core->stopped) return;
    _core->tasks.push_back(std::move(task));
    {
        std::lock_guard all(All().lock);
        ++All().pending;
    }
    // The new worker blocks on the Core's lock until Post returns, so it sees the task, the count
    // and the id already in place.
    if (!_core->thread.joinable()) {
        _core->thread = std::thread([core = _core] { core->Loop(); });
        _core->id = _core->thread.get_id();
    }
    _core->changed.notify_all();
}

void JavaThread::Stop() {
    std::thread thread;
    // Declared outside the locked block, so the dropped tasks and what they captured are destroyed
    // without the lock; a destructor that posts here again would otherwise deadlock.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard guard(_core->lock);
        _core->stopped = true;
        dropped.swap(_core->tasks);
        if (!dropped.empty()) Finished(static_cast<int>(dropped.size()));
        thread = std::move(_core->thread);
        _core->changed.notify_all();
    }
    // Empty when nothing was ever posted or an earlier Stop has already taken the thread.
    if (!thread.joinable()) return;
    if (thread.get_id() == std::this_thread::get_id()) {
        thread.detach();  // the loop holds the core and ends after the current task
    } else {
        thread.join();
    }
}

bool JavaThread::IsCurrent() const {
    std::lock_guard guard(_core->lock);
    return _core->thread.joinable() && _core->id == std::this_thread::get_id();
}

void JavaThread::WaitIdle() {
    std::unique_lock guard(_core->lock);
    // A stop also ends the wait, even while the last task is still running.
    _core->changed.wait(guard, [this] { return _core->stopped || (_core->tasks.empty() && !_core->running); });
}

int JavaThread::BusyCount() {
    std::lock_guard guard(All().lock);
    return All().pending;
}

bool JavaThread::WaitAllIdle(int milliseconds) {
    AllThreads& all = All();
    std::unique_lock guard(all.lock);
    return all.idle.wait_for(guard, std::chrono::milliseconds(milliseconds), [&all] { return all.pending == 0; });
}

}  // namespace android_side
