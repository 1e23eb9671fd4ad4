// A frame-driven list of waits, each a predicate over time data with the promise it settles. The
// owner advances it once per frame with the frame time: the system's pump steps the shared one, some
// components step their own. Time is data: nothing here reads a clock. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "engine/async/Promise.h"

namespace engine {

// What a wait's predicate sees at an advance.
struct TimeData {
    float elapsedTime = 0.0f;  // seconds advanced since the wait was added
    float deltaTime = 0.0f;    // seconds of this advance
    int elapsedUpdates = 0;    // advances since the wait was added, this one included
};

class PromiseTimer {
public:
    using Predicate = std::function<bool(const TimeData&)>;

    // Resolves at the first advance at which the elapsed time reaches `seconds` (>=).
    Promise<> WaitFor(float seconds);
    // Resolves at the first advance at which the predicate returns true; rejects with what the
    // predicate throws. Waits added during an advance are first evaluated at the next one. An empty
    // predicate rejects at once with an ArgumentNullException.
    Promise<> WaitUntil(Predicate predicate);
    // Resolves at the first advance at which the predicate returns false.
    Promise<> WaitWhile(Predicate predicate);

    // Removes the wait settling `promise` and rejects it with an OperationCanceledException. False
    // when no pending wait settles it.
    bool Cancel(const Promise<>& promise);

    // Adds `deltaTime` to the clock, then evaluates every wait once in the order added: true resolves
    // and removes it, a throw rejects and removes it. Handlers of those promises run inside this call.
    // Calling it from inside its own advance throws an InvalidOperationException.
    void Update(float deltaTime);

    std::size_t waitCount() const { return _waits.size() - _removed; }

private:
    struct Wait {
        Predicate predicate;
        Promise<> promise;
        double startTime;
        std::int64_t startUpdate;
        bool removed = false;
    };

    void Settle(Wait& wait, std::exception_ptr error);
    void Compact();

    // Double keeps the sum of frame times exact enough over hours of frames.
    double _clock = 0.0;
    std::int64_t _updates = 0;
    // A deque: waits added by handlers during an advance must not move those being evaluated.
    std::deque<Wait> _waits;
    std::size_t _removed = 0;
    bool _updating = false;
};

}  // namespace engine
