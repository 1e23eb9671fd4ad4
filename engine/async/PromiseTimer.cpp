/*
 * Keeps a list of waits and settles their promises as the owner advances time. WaitFor and
 * WaitWhile wrap their condition and go through WaitUntil, which stamps each wait with the current
 * clock and update count. Update advances both and tests the waits; Settle only marks an entry as
 * removed, and Compact erases marked entries once no loop is using the list.
 */
#include "engine/async/PromiseTimer.h"

#include <utility>

#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"

namespace engine {

Promise<> PromiseTimer::WaitFor(float seconds) {
    // With 0.5 seconds and steps of 0.2, elapsed time reads 0.2, 0.4, 0.6, so the third update
    // resolves it. Zero seconds still waits for the next update.
    return WaitUntil([seconds](const TimeData& t) { return t.elapsedTime >= seconds; });
}

Promise<> PromiseTimer::WaitUntil(Predicate predicate) {
    ENGINE_ASSERT_MAIN_THREAD();
    Promise<> promise;
    if (!predicate) {
        promise.Reject(ArgumentNullException("Value cannot be null. (Parameter 'predicate')"));
        return promise;
    }
    _waits.push_back(Wait{std::move(predicate), promise, _clock, _updates});
    return promise;
}

Promise<> PromiseTimer::WaitWhile(Predicate predicate) {
    // The lambda below is never empty, so WaitUntil could not detect a missing predicate inside
    // it.
    if (!predicate) return WaitUntil(nullptr);
    return WaitUntil([predicate = std::move(predicate)](const TimeData& t) { return !predicate(t); });
}

bool PromiseTimer::Cancel(const Promise<>& promise) {
    ENGINE_ASSERT_MAIN_THREAD();
    for (auto& wait : _waits) {
        if (!wait.removed && wait.promise == promise) {
            Settle(wait, std::make_exception_ptr(OperationCanceledException("Promise was cancelled by user.")));
            // Erasing during an update would shift the entries its loop is indexing; Update
            // compacts at its end instead.
            if (!_updating) Compact();
            return true;
        }
    }
    return false;
}

void PromiseTimer::Update(float deltaTime) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (_updating) throw InvalidOperationException("PromiseTimer.Update was called from inside its own update.");
    _updating = true;
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{_updating};
    _clock += deltaTime;
    ++_updates;
    // Fixed before the loop, so waits added by handlers or predicates stay out of this update.
    const std::size_t count = _waits.size();
    for (std::size_t i = 0; i < count; ++i) {
        Wait& wait = _waits[i];
        if (wait.removed) continue;
        TimeData data{static_cast<float>(_clock - wait.startTime), deltaTime,
                      static_cast<int>(_updates - wait.startUpdate)};
        bool done = false;
        try {
            done = wait.predicate(data);
        } catch (...) {
            Settle(wait, std::current_exception());
            continue;
        }
        if (done) Settle(wait, nullptr);
    }
    Compact();
}

void PromiseTimer::Settle(Wait& wait, std::exception_ptr error) {
    // Taken out first: the handlers that run below may add, cancel or settle other waits.
    // The predicate stays until Compact: it may be the one running (a predicate that cancels itself).
    Promise<> promise = std::move(wait.promise);
    wait.removed = true;
    ++_removed;
    // The owner of the promise may have settled it by hand; the wait then just goes.
    if (!promise.IsPending()) return;
    if (error) {
        promise.Reject(std::move(error));
    } else {
        promise.Resolve();
    }
}

void PromiseTimer::Compact() {
    if (_removed == 0) return;
    std::erase_if(_waits, [](const Wait& w) { return w.removed; });
    _removed = 0;
}

}  // namespace engine
