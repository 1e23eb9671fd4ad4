// What a frame routine can co_await. Each wait is polled once per routine pass, with that frame's
// deltaTime, starting with the frame after the one that suspended; the routine resumes at the first
// pass at which the wait is over. Main thread only.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/async/RoutineHandle.h"
#include "engine/kernel/AsyncOperation.h"

namespace engine {

struct RoutineWaitTag {};

// Base of the waits: suspends always and hands the routine's promise a poll of Self::Ready(dt).
// Self::Begin(), when present, runs at each suspension, so a wait object can be awaited again.
template <typename Self>
class RoutineWait : public RoutineWaitTag {
public:
    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    void await_suspend(std::coroutine_handle<Promise> routine) noexcept {
        Self* self = static_cast<Self*>(this);
        if constexpr (requires { self->Begin(); }) self->Begin();
        routine.promise().SetWait(&Poll, self);
    }
    void await_resume() const noexcept {}

private:
    static bool Poll(void* self, float deltaTime) { return static_cast<Self*>(self)->Ready(deltaTime); }
};

// Resumes on the next frame.
struct NextFrame : RoutineWait<NextFrame> {
    bool Ready(float) { return true; }
};

// Resumes on the n-th frame from now (n below 1 counts as 1).
class WaitFrames : public RoutineWait<WaitFrames> {
public:
    explicit WaitFrames(int frames) : _frames(frames) {}
    void Begin() { _left = _frames; }
    bool Ready(float) { return --_left <= 0; }

private:
    int _frames;
    int _left = 0;
};

// Resumes at the first frame at which the frame times summed since the suspension reach `seconds`.
class WaitForSeconds : public RoutineWait<WaitForSeconds> {
public:
    explicit WaitForSeconds(float seconds) : _seconds(seconds) {}
    void Begin() { _elapsed = 0.0; }
    bool Ready(float deltaTime) {
        _elapsed += deltaTime;
        return _elapsed >= _seconds;
    }

private:
    double _seconds;
    double _elapsed = 0.0;
};

// Resumes at the first frame at which the predicate returns true (WaitUntil) or false (WaitWhile).
// A throw from the predicate resumes the routine with that exception at the co_await.
template <bool Until>
class WaitPredicate : public RoutineWait<WaitPredicate<Until>> {
public:
    explicit WaitPredicate(std::function<bool()> predicate) : _predicate(std::move(predicate)) {}
    bool Ready(float) {
        try {
            return _predicate() == Until;
        } catch (...) {
            _error = std::current_exception();
            return true;
        }
    }
    void await_resume() const {
        if (_error) std::rethrow_exception(_error);
    }

private:
    std::function<bool()> _predicate;
    std::exception_ptr _error;
};
using WaitUntil = WaitPredicate<true>;
using WaitWhile = WaitPredicate<false>;

// co_await of a RoutineHandle: until that routine has ended or been stopped.
class RoutineJoin : public RoutineWait<RoutineJoin> {
public:
    explicit RoutineJoin(RoutineHandle routine) : _routine(std::move(routine)) {}
    bool Ready(float) { return _routine.isDone(); }

private:
    RoutineHandle _routine;
};

// co_await of a std::shared_ptr<AsyncOperation>: until it is done. Holds the operation meanwhile.
class OperationWait : public RoutineWait<OperationWait> {
public:
    explicit OperationWait(std::shared_ptr<AsyncOperation> operation) : _operation(std::move(operation)) {}
    bool Ready(float) { return !_operation || _operation->isDone(); }

private:
    std::shared_ptr<AsyncOperation> _operation;
};

}  // namespace engine
