/*
 * Holds one process-wide list of pending closures that other threads append to and a component's
 * frame update empties. Both constructors hook the engine's reset signal, so the list is cleared
 * between runs without any instance having to do it.
 */
#include "core/async/DoMainThread.h"

#include <deque>
#include <mutex>
#include <optional>

#include "engine/kernel/Runtime.h"

namespace corvalin {
namespace {

struct SharedQueue {
    std::mutex lock;
    std::deque<std::function<void()>> actions;
};

SharedQueue& Q() {
    static SharedQueue* queue = new SharedQueue();  // never destroyed: Java threads may still queue at exit
    return *queue;
}

// The flag lets only the first component built add the handler; later ones and copies return
// early.
void WatchQueueResets() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    engine::Runtime::resetting().Add([] {
        std::lock_guard<std::mutex> guard(Q().lock);
        Q().actions.clear();
    });
}

}  // namespace

DoMainThread::DoMainThread() { WatchQueueResets(); }
DoMainThread::DoMainThread(const DoMainThread& other) : engine::Component(other) { WatchQueueResets(); }

void DoMainThread::Enqueue(std::function<void()> action) {
    SharedQueue& q = Q();
    std::lock_guard<std::mutex> guard(q.lock);
    q.actions.push_back(std::move(action));
}

void DoMainThread::Update() {
    SharedQueue& q = Q();
    while (true) {
        std::function<void()> action;
        {
            // This guard's scope closes before the action is called, so an action may itself call
            // Enqueue without deadlocking on the non-recursive mutex.
            std::lock_guard<std::mutex> guard(q.lock);
            if (q.actions.empty()) break;
            action = std::move(q.actions.front());
            q.actions.pop_front();
        }
        if (action) action();
    }
}

}  // namespace corvalin
