// The main-thread pump: the one place where the app meets the engine's frame loop. A static facade
// over one component on its own scene object "AsyncManager" (made by Create, at start-up, in the
// platform scene, so it lives for the run).
//
// Each frame, while the component is enabled, its Update
//   1. advances the shared promise timer by the frame time (timed waits, waits over time data,
//      tweens), settling their promises inside the call;
//   2. drains the plain queue, then the state-carrying queue, each in queuing order, including items
//      queued while it drains. An item is taken out under the queue lock and run after releasing it.
//      A throwing item is lost; the error leaves the step (the engine logs it) and everything still
//      queued runs from the next frame's drain on.
// Condition waits without time data, byte downloads and routines run as frame routines on the pump's
// object, after the frame's updates; they stop (leaving their promises pending) if the pump is
// destroyed.
//
// Threads: ExecuteOnMainThread (both forms) and subscribing to OnApplicationClose may be called from
// any thread; everything else belongs to the main thread, and every promise made here is settled on
// it, so their handlers run there too. The class-wide state exists before Create; items queued
// before then wait for the first frame of the pump. An engine reset (a new run under test) clears
// the class-wide state.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/async/BoxingCache.h"
#include "core/util/LockFreeEvent.h"
#include "engine/async/Promise.h"
#include "engine/async/PromiseTimer.h"
#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/async/Task.h"
#include "engine/async/ThreadPool.h"
#include "engine/kernel/Component.h"
#include "engine/math/Vector3.h"

namespace corvalin {

class AsyncManager final : public engine::Component {
public:
    using Action = std::function<void()>;
    // The state-carrying form's action: callers that queue often pass one shared capture-free action
    // and their state, so no closure is made per call.
    using StateAction = std::function<void(std::any& state)>;
    using TimePredicate = engine::PromiseTimer::Predicate;

    // Makes the scene object "AsyncManager" with the pump and returns the creation promise, already
    // resolved (the pump resolves it while it is being added). Once per run.
    static engine::Promise<> Create();

    // Any thread. The action runs on the main thread in the pump's next step (or the current one if
    // its drain is still running).
    static void ExecuteOnMainThread(Action action);
    // Any thread. A pair without an action is skipped.
    static void ExecuteOnMainThread(std::any state, StateAction action);

    // Timer waits: resolve at the first advance at which the elapsed time reaches the seconds, the
    // predicate over time data holds (WaitUntil) or fails (WaitWhile); a throwing predicate rejects.
    static engine::Promise<> WaitFor(float seconds);
    static engine::Promise<> WaitUntil(TimePredicate predicate);
    static engine::Promise<> WaitWhile(TimePredicate predicate);
    // Resolves at the first advance of the timer after the call.
    static engine::Promise<> SkipFrame();

    // Condition routines on the pump: the predicate is tested inside the call and then once per frame
    // after the frame's updates, with no time limit; the promise resolves the first time it holds
    // (WaitUntil) or fails (WaitWhile). An empty predicate rejects with "predicate could not be null"
    // before the call returns.
    static engine::Promise<> WaitUntil(std::function<bool()> predicate);
    static engine::Promise<> WaitWhile(std::function<bool()> predicate);
    // The same with the predicate called on the context; resolves with the context itself.
    template <typename T>
    static engine::Promise<T> WaitWhile(T context, std::function<bool(const T&)> predicate);

    // Linear tweens from the getter's value at the call (0 without a getter) to `end` over `duration`
    // seconds of timer advances: each advance sets the value at x = elapsed / duration clamped to
    // 0..1, and the tween resolves at the first advance with x > 1 (so one that reaches x = 1 exactly
    // sets the end value twice). A throwing setter rejects and stops the tween where it was.
    static engine::Promise<> Tween(std::function<float()> getter, std::function<void(float)> setter, float end,
                                   float duration);
    static engine::Promise<> Tween(std::function<engine::Vector3()> getter, std::function<void(engine::Vector3)> setter,
                                   engine::Vector3 end, float duration);
    // The same with spherical interpolation (for floats: of the vectors (start, 0, 0) and (end, 0, 0),
    // which equals the linear tween when start and end do not have opposite signs).
    static engine::Promise<> TweenCubic(std::function<float()> getter, std::function<void(float)> setter, float end,
                                        float duration);
    static engine::Promise<> TweenCubic(std::function<engine::Vector3()> getter,
                                        std::function<void(engine::Vector3)> setter, engine::Vector3 end,
                                        float duration);

    // Downloads the address's bytes (GET) on a routine of the pump. Resolves with the bytes when the
    // download's error text is empty, else rejects with an error whose message is that text. The
    // download is released in every case, also when the routine is stopped (the promise then stays
    // pending).
    // http(s) addresses only: a file:// address is refused like any other scheme.
    static engine::Promise<std::vector<std::uint8_t>> LoadBytes(const std::string& url);
    // The same for the local file at the absolute `path`: only for the app's own local pictures
    // (paths from the Android side), never for an address that came from a server or a page.
    static engine::Promise<std::vector<std::uint8_t>> LoadLocalBytes(const std::string& path);

    // Starts the routine on the pump (its first step runs inside the call) and returns its handle.
    static engine::RoutineHandle EvaluateRoutine(engine::Routine routine);
    // Stops a routine of the pump; an empty handle is ignored.
    static void CancelRoutine(const engine::RoutineHandle& handle);
    // Resolves once the routine has ended (or was stopped).
    static engine::Promise<> YieldRoutine(engine::RoutineHandle handle);

    // Worker tasks. Each starts a thread-pool task for the work and a routine on the pump that checks
    // it at once and then once per frame; when the task has ended the routine settles the promise on
    // the main thread: resolved (with the work's result), or rejected with the task's fault, an
    // AggregateException whose inner error is what the work threw. The work must not touch app state.
    // If the pump is destroyed first, the promise stays pending and the result is dropped.
    //
    // work() -> void or R: a Promise<> or Promise<R>.
    template <typename Work>
    static auto ExecuteOnAnotherThread(Work work);
    // work(state&) with the state moved into the task.
    template <typename State, typename Work>
    static auto ExecuteOnAnotherThread(State state, Work work);
    // work(box) where box.Value is a copy of the state, carried in a box lent by BoxingCache<State>
    // (given back once the task has ended).
    template <typename State, typename Work>
    static auto ExecuteOnAnotherThreadBoxed(State state, Work work);

    // Any thread, lock-free. Raised on the main thread when the application quits, handlers in the
    // order they subscribed.
    static LockFreeEvent<>& OnApplicationClose();

    // The pump component (null before Create and after it was destroyed).
    static AsyncManager* instance();
    // The shared timer (for tests and for code that adds its own waits).
    static engine::PromiseTimer& promiseTimer();

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    static void Drain();
    static AsyncManager& Pump();
    static std::exception_ptr NullPredicate();

    template <typename R>
    static engine::Routine WorkerRoutine(engine::Task<R> task, engine::Promise<R> promise);
    template <typename R, typename State>
    static engine::Routine BoxedWorkerRoutine(engine::Task<R> task, engine::Promise<R> promise,
                                              std::shared_ptr<typename BoxingCache<State>::Boxed> box);
    template <typename R>
    static void Settle(const engine::Task<R>& task, const engine::Promise<R>& promise);

    template <typename T>
    static engine::Routine WaitWhileContext(T context, std::function<bool(const T&)> predicate,
                                            engine::Promise<T> promise);
};

template <typename T>
engine::Routine AsyncManager::WaitWhileContext(T context, std::function<bool(const T&)> predicate,
                                               engine::Promise<T> promise) {
    if (!predicate) {
        promise.Reject(NullPredicate());
        co_return;
    }
    while (predicate(context)) co_await engine::NextFrame();
    promise.Resolve(context);
}

template <typename T>
engine::Promise<T> AsyncManager::WaitWhile(T context, std::function<bool(const T&)> predicate) {
    engine::Promise<T> promise;
    EvaluateRoutine(WaitWhileContext<T>(std::move(context), std::move(predicate), promise));
    return promise;
}

template <typename R>
void AsyncManager::Settle(const engine::Task<R>& task, const engine::Promise<R>& promise) {
    if (task.IsFaulted()) {
        promise.Reject(task.Exception());
    } else if constexpr (std::is_void_v<R>) {
        promise.Resolve();
    } else {
        promise.Resolve(task.Result());
    }
}

template <typename R>
engine::Routine AsyncManager::WorkerRoutine(engine::Task<R> task, engine::Promise<R> promise) {
    while (!task.IsCompleted()) co_await engine::NextFrame();
    Settle(task, promise);
    task = {};
}

template <typename R, typename State>
engine::Routine AsyncManager::BoxedWorkerRoutine(engine::Task<R> task, engine::Promise<R> promise,
                                                 std::shared_ptr<typename BoxingCache<State>::Boxed> box) {
    while (!task.IsCompleted()) co_await engine::NextFrame();
    Settle(task, promise);
    task = {};
    BoxingCache<State>::ReturnToPool(std::move(box));
}

template <typename Work>
auto AsyncManager::ExecuteOnAnotherThread(Work work) {
    using R = std::invoke_result_t<Work&>;
    engine::Promise<R> promise;
    engine::Task<R> task = engine::ThreadPool::Shared().Run(std::move(work));
    EvaluateRoutine(WorkerRoutine<R>(std::move(task), promise));
    return promise;
}

template <typename State, typename Work>
auto AsyncManager::ExecuteOnAnotherThread(State state, Work work) {
    using R = std::invoke_result_t<Work&, State&>;
    engine::Promise<R> promise;
    engine::Task<R> task = engine::ThreadPool::Shared().Run(std::move(state), std::move(work));
    EvaluateRoutine(WorkerRoutine<R>(std::move(task), promise));
    return promise;
}

template <typename State, typename Work>
auto AsyncManager::ExecuteOnAnotherThreadBoxed(State state, Work work) {
    using Boxed = typename BoxingCache<State>::Boxed;
    using R = std::invoke_result_t<Work&, Boxed&>;
    std::shared_ptr<Boxed> box = BoxingCache<State>::AcquireBoxed(std::move(state));
    engine::Promise<R> promise;
    engine::Task<R> task = engine::ThreadPool::Shared().Run([box, work = std::move(work)]() mutable { return work(*box); });
    EvaluateRoutine(BoxedWorkerRoutine<R, State>(std::move(task), promise, std::move(box)));
    return promise;
}

}  // namespace corvalin
