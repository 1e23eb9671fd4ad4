// One thread of the Java side, owned by one stand-in object: runs posted tasks one at a time, in
// the order posted, like an Android handler thread. It starts with the first Post, so an object
// that never calls back owns no thread. Stop (and the destructor) drops the tasks not yet started,
// lets the running one finish and joins; called from the thread itself it detaches instead, and the
// thread ends after its current task. A task that throws is logged as an uncaught exception of the
// thread and the thread goes on.
// Threads: Post, Stop and WaitIdle from any thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace android_side {

class JavaThread {
public:
    explicit JavaThread(std::string name);
    ~JavaThread();
    JavaThread(const JavaThread&) = delete;
    JavaThread& operator=(const JavaThread&) = delete;

    // Ignored once stopped.
    void Post(std::function<void()> task);
    void Stop();
    bool IsCurrent() const;
    // Blocks until every task posted before the call has run (test hooks).
    void WaitIdle();

    // Tasks posted and not yet finished, over every Java thread: the desktop host's simulated
    // frames give them real time, as they do the engine's pool.
    static int BusyCount();
    // Waits until no Java thread has work or `milliseconds` pass; true when none has.
    static bool WaitAllIdle(int milliseconds);

private:
    struct Core;
    std::shared_ptr<Core> _core;
};

}  // namespace android_side
