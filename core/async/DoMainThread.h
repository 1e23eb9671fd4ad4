// The speech-recognition callbacks' own main-thread queue: Enqueue from any thread (Java's
// recognition thread), drained each frame by any enabled DoMainThread component, in queuing order,
// including actions queued meanwhile. The queue is class-wide, shared by all instances, and guarded
// by its own lock, held only while appending or taking one action out; actions run outside it. A
// throwing action is lost and ends that frame's drain (the engine logs it); the rest run from the
// next frame on. An engine reset (a new run under test) empties the queue.
#pragma once

#include <functional>

#include "engine/kernel/Component.h"

namespace corvalin {

class DoMainThread : public engine::Component {
public:
    DoMainThread();
    DoMainThread(const DoMainThread& other);

    // Any thread.
    static void Enqueue(std::function<void()> action);

    void Update() override;
};

}  // namespace corvalin
