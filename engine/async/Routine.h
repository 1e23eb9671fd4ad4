// A frame routine: a C++20 coroutine started on a component (Component::StartRoutine) and resumed
// by the frame loop once per frame, after the late updates, in start order. Main thread only.
//
//   engine::Routine Blink(engine::Ref<Image> image) {
//       for (;;) {
//           image->SetEnabled(!image->enabled());
//           co_await engine::WaitForSeconds(0.5f);
//       }
//   }
//   RoutineHandle h = StartRoutine(Blink(image));
//
// The first step runs inside StartRoutine, up to the first co_await; each co_await then suspends to
// a later frame (at least the next). A routine may await only the waits of RoutineWaits.h, another
// routine's RoutineHandle (until it has ended or been stopped) and a std::shared_ptr to any
// engine::AsyncOperation (until it is done). An exception that escapes the routine ends it and is
// logged. A routine that is stopped (by handle, StopAllRoutines, or its object being deactivated or
// destroyed) does not run again; its coroutine frame, with every local and capture, is destroyed at
// once, or right after its current step when it stops itself.
//
// Captures: a lambda coroutine's captures live in the lambda object, not in the frame; write routines
// as functions (or member functions) taking their inputs as parameters, which are copied into the frame.
#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/async/RoutineHandle.h"
#include "engine/async/RoutineWaits.h"
#include "engine/kernel/AsyncOperation.h"

namespace engine {

class Routine;

namespace detail {

class RoutinePromise {
public:
    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { _error = std::current_exception(); }

    template <typename Wait>
        requires std::derived_from<std::remove_cvref_t<Wait>, RoutineWaitTag>
    Wait&& await_transform(Wait&& wait) noexcept {
        return std::forward<Wait>(wait);
    }
    RoutineJoin await_transform(RoutineHandle routine) noexcept { return RoutineJoin(std::move(routine)); }
    template <typename Operation>
        requires std::derived_from<Operation, AsyncOperation>
    OperationWait await_transform(std::shared_ptr<Operation> operation) noexcept {
        return OperationWait(std::move(operation));
    }

    // The scheduler's side.
    void SetWait(bool (*poll)(void*, float), void* wait) noexcept {
        _poll = poll;
        _wait = wait;
    }
    bool Ready(float deltaTime) { return !_poll || _poll(_wait, deltaTime); }
    void ClearWait() noexcept { _poll = nullptr; }
    std::exception_ptr TakeError() noexcept { return std::exchange(_error, nullptr); }

private:
    bool (*_poll)(void*, float) = nullptr;
    void* _wait = nullptr;
    std::exception_ptr _error;
};

}  // namespace detail

// Owns a routine that has not been started yet (destroying it drops the routine unrun); StartRoutine
// takes it over.
class Routine {
public:
    using promise_type = detail::RoutinePromise;
    using Frame = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_frame) _frame.destroy();
            _frame = std::exchange(other._frame, nullptr);
        }
        return *this;
    }
    ~Routine() {
        if (_frame) _frame.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(_frame); }
    Frame Release() noexcept { return std::exchange(_frame, nullptr); }

private:
    friend class detail::RoutinePromise;
    explicit Routine(Frame frame) : _frame(frame) {}
    Frame _frame;
};

inline Routine detail::RoutinePromise::get_return_object() noexcept {
    return Routine(Routine::Frame::from_promise(*this));
}

}  // namespace engine
