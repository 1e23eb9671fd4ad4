/*
 * Brings work from other threads and several kinds of waits onto the main thread, driven by one
 * scene component. Posted work goes into two locked queues, which Update empties after advancing
 * the promise timer; timed waits and tweens live in that timer, while condition waits and
 * downloads are routines on the component. All share the state behind S(), which exists without
 * the component: posting and timer waits are accepted before Create but make no progress until the
 * component updates, whereas routines need Create first.
 */
#include "core/async/AsyncManager.h"

#include <memory>
#include <mutex>
#include <utility>

#include "core/util/RingQueue.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Time.h"
#include "engine/math/Mathf.h"
#include "engine/net/WebRequest.h"

namespace corvalin {
namespace {

using engine::Promise;
using engine::Vector3;

struct StatePair {
    std::any state;
    AsyncManager::StateAction action;
};

// The class-wide state, made on first use (possibly on another thread, by ExecuteOnMainThread) and
// never destroyed: threads may still queue while the process exits.
struct PumpState {
    std::mutex threadQueueLock;  // guards both queues
    RingQueue<AsyncManager::Action> mainThreadQueue{32};
    RingQueue<StatePair> mainThreadQueue2{32};

    // Main thread only from here on.
    std::unique_ptr<engine::PromiseTimer> promiseTimer = std::make_unique<engine::PromiseTimer>();
    engine::Ref<AsyncManager> instance;
    Promise<> createPromise;
    bool watchingResets = false;

    LockFreeEvent<> onApplicationClose;
};

PumpState& S() {
    static PumpState* state = new PumpState();
    return *state;
}

// A new run under test starts from fresh class-wide state.
void WatchResets() {
    PumpState& s = S();
    // A reset leaves this flag set, so there is one handler however often Create runs.
    if (s.watchingResets) return;
    s.watchingResets = true;
    engine::Runtime::resetting().Add([] {
        PumpState& state = S();
        // The dropped work is destroyed outside the lock: a destructor may post to the queue (a
        // stand-in's thread that is stopped and waited for does). What that posts is dropped too.
        for (bool empty = false; !empty;) {
            RingQueue<AsyncManager::Action> actions;
            RingQueue<StatePair> pairs;
            {
                std::lock_guard<std::mutex> guard(state.threadQueueLock);
                std::swap(actions, state.mainThreadQueue);
                std::swap(pairs, state.mainThreadQueue2);
            }
            // If the destructor of a dropped action posts one more, the first pass drops the
            // action, the second drops the posted one, and the third finds both queues empty and
            // ends the loop.
            empty = actions.Empty() && pairs.Empty();
            actions.Clear();
            pairs.Clear();
        }
        state.promiseTimer = std::make_unique<engine::PromiseTimer>();
        state.instance.Reset();
        // Awake resolves this promise only while it is pending, so the next run needs a new one.
        state.createPromise = Promise<>();
        state.onApplicationClose.Clear();
    });
}

// With a duration of 2 and advances of 0.5 seconds, the fourth advance has x = 1 and sets the end
// value without finishing; the fifth has x = 1.25, clamped to 1 for the setter, and finishes. The
// unclamped x has to decide the end, since the clamped one never exceeds 1.
template <typename V, typename Interpolate>
Promise<> AddTween(V start, V end, float duration, std::function<void(V)> setter, Interpolate interpolate) {
    return S().promiseTimer->WaitUntil(
        [start, end, duration, setter = std::move(setter), interpolate](const engine::TimeData& time) {
            const float x = time.elapsedTime / duration;
            if (setter) setter(interpolate(start, end, engine::Mathf::Clamp01(x)));
            return x > 1.0f;
        });
}

Vector3 SlerpVector(Vector3 a, Vector3 b, float t) { return Vector3::Slerp(a, b, t); }
// Only x carries the number; y and z are discarded. From 2 to 6 at t = 0.5 both vectors point the
// same way, so the result is 4.
float SlerpFloat(float a, float b, float t) { return Vector3::Slerp({a, 0, 0}, {b, 0, 0}, t).x; }
float LerpFloat(float a, float b, float t) { return engine::Mathf::Lerp(a, b, t); }
Vector3 LerpVector(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }

// `until` is the predicate result that ends the wait: true for WaitUntil, false for WaitWhile. The
// error comes in ready-made because NullPredicate is private to the class and this function is
// outside it.
engine::Routine ConditionRoutine(std::function<bool()> predicate, bool until, Promise<> promise,
                                 std::exception_ptr nullError) {
    if (!predicate) {
        promise.Reject(nullError);
        co_return;
    }
    while (predicate() != until) co_await engine::NextFrame();
    promise.Resolve();
}

engine::Routine LoadBytesRoutine(std::shared_ptr<engine::WebRequest> request,
                                 Promise<std::vector<std::uint8_t>> promise) {
    // Held by the frame: stopping the routine releases the download and stops its transfer.
    co_await request->SendWebRequest();
    const std::string error = request->error();
    if (error.empty()) {
        promise.Resolve(request->downloadHandler()->data());
    } else {
        promise.Reject(engine::Exception(engine::Clip(error)));
    }
    request->Dispose();
}

engine::Routine YieldRoutineRoutine(engine::RoutineHandle handle, Promise<> promise) {
    co_await handle;
    promise.Resolve();
}

}  // namespace

// Starting or stopping a routine passes through here, so both need the main thread and a living
// pump. The timer waits bypass it.
AsyncManager& AsyncManager::Pump() {
    ENGINE_ASSERT_MAIN_THREAD();
    AsyncManager* pump = S().instance.get();
    ENGINE_ASSERT(pump, "the main-thread pump is not there: AsyncManager::Create has not run, or it was destroyed");
    return *pump;
}

std::exception_ptr AsyncManager::NullPredicate() {
    return std::make_exception_ptr(engine::ArgumentNullException("predicate could not be null"));
}

Promise<> AsyncManager::WaitUntil(std::function<bool()> predicate) {
    Promise<> promise;
    EvaluateRoutine(ConditionRoutine(std::move(predicate), true, promise, NullPredicate()));
    return promise;
}

Promise<> AsyncManager::WaitWhile(std::function<bool()> predicate) {
    Promise<> promise;
    EvaluateRoutine(ConditionRoutine(std::move(predicate), false, promise, NullPredicate()));
    return promise;
}

Promise<std::vector<std::uint8_t>> AsyncManager::LoadBytes(const std::string& url) {
    Promise<std::vector<std::uint8_t>> promise;
    EvaluateRoutine(LoadBytesRoutine(engine::WebRequest::Get(url), promise));
    return promise;
}

Promise<std::vector<std::uint8_t>> AsyncManager::LoadLocalBytes(const std::string& path) {
    Promise<std::vector<std::uint8_t>> promise;
    EvaluateRoutine(LoadBytesRoutine(engine::WebRequest::GetLocalFile(path), promise));
    return promise;
}

engine::RoutineHandle AsyncManager::EvaluateRoutine(engine::Routine routine) {
    return Pump().StartRoutine(std::move(routine));
}

void AsyncManager::CancelRoutine(const engine::RoutineHandle& handle) {
    // Returns before Pump is asked for, so an empty handle is accepted even when the pump is gone.
    if (!handle) return;
    Pump().StopRoutine(handle);
}

Promise<> AsyncManager::YieldRoutine(engine::RoutineHandle handle) {
    Promise<> promise;
    EvaluateRoutine(YieldRoutineRoutine(std::move(handle), promise));
    return promise;
}

Promise<> AsyncManager::Create() {
    ENGINE_ASSERT_MAIN_THREAD();
    WatchResets();
    engine::GameObject* object = engine::GameObject::Create("AsyncManager");
    S().instance = object->AddComponent<AsyncManager>();
    return S().createPromise;
}

void AsyncManager::Awake() {
    // A second Create without a reset in between finds the promise already settled and must not
    // resolve it again.
    if (S().createPromise.IsPending()) S().createPromise.Resolve();
}

void AsyncManager::ExecuteOnMainThread(Action action) {
    PumpState& s = S();
    std::lock_guard<std::mutex> guard(s.threadQueueLock);
    s.mainThreadQueue.Enqueue(std::move(action));
}

void AsyncManager::ExecuteOnMainThread(std::any state, StateAction action) {
    PumpState& s = S();
    std::lock_guard<std::mutex> guard(s.threadQueueLock);
    s.mainThreadQueue2.Enqueue(StatePair{std::move(state), std::move(action)});
}

// The timer goes first: an action posted by a handler of a promise it settles still runs in this
// frame, while a timer wait begun by a drained action first advances in the next.
void AsyncManager::Update() {
    S().promiseTimer->Update(engine::Time::deltaTime());
    Drain();
}

// Order holds within a queue, not between the two: a state-carrying item posted before a plain one
// still runs after it. A plain action posted by a state-carrying one waits for the next frame,
// since the first loop has ended. An action that always posts itself again would keep the frame
// from ending.
void AsyncManager::Drain() {
    PumpState& s = S();
    while (true) {
        std::optional<Action> action;
        {
            std::lock_guard<std::mutex> guard(s.threadQueueLock);
            action = s.mainThreadQueue.TryDequeue();
        }
        if (!action) break;
        // Run without the lock, so the action may post more work; the mutex is not recursive, and
        // posting while holding it would deadlock.
        if (*action) (*action)();
    }
    while (true) {
        std::optional<StatePair> pair;
        {
            std::lock_guard<std::mutex> guard(s.threadQueueLock);
            pair = s.mainThreadQueue2.TryDequeue();
        }
        if (!pair) break;
        if (pair->action) pair->action(pair->state);
    }
}

void AsyncManager::OnApplicationQuit() {
    auto handlers = S().onApplicationClose.Snapshot();
    if (handlers) LockFreeEvent<>::Invoke(handlers);
}

Promise<> AsyncManager::WaitFor(float seconds) { return S().promiseTimer->WaitFor(seconds); }
// This overload tests only at timer advances, before the queues are drained; the one whose
// predicate takes no arguments tests at once, inside the call.
Promise<> AsyncManager::WaitUntil(TimePredicate predicate) { return S().promiseTimer->WaitUntil(std::move(predicate)); }
Promise<> AsyncManager::WaitWhile(TimePredicate predicate) { return S().promiseTimer->WaitWhile(std::move(predicate)); }

Promise<> AsyncManager::SkipFrame() {
    // Counts advances rather than seconds, so a frame with a delta time of 0 also ends the wait.
    return S().promiseTimer->WaitUntil([](const engine::TimeData& time) { return time.elapsedUpdates > 0; });
}

Promise<> AsyncManager::Tween(std::function<float()> getter, std::function<void(float)> setter, float end,
                              float duration) {
    // The start value is read once, here; a change made by other code during the tween is
    // overwritten at the next advance.
    return AddTween<float>(getter ? getter() : 0.0f, end, duration, std::move(setter), &LerpFloat);
}

Promise<> AsyncManager::Tween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                              float duration) {
    return AddTween<Vector3>(getter ? getter() : Vector3::zero(), end, duration, std::move(setter), &LerpVector);
}

Promise<> AsyncManager::TweenCubic(std::function<float()> getter, std::function<void(float)> setter, float end,
                                   float duration) {
    return AddTween<float>(getter ? getter() : 0.0f, end, duration, std::move(setter), &SlerpFloat);
}

Promise<> AsyncManager::TweenCubic(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                                   float duration) {
    return AddTween<Vector3>(getter ? getter() : Vector3::zero(), end, duration, std::move(setter), &SlerpVector);
}

// The event lives as long as the process, but a reset removes its subscribers, so a new run has to
// subscribe again.
LockFreeEvent<>& AsyncManager::OnApplicationClose() { return S().onApplicationClose; }
AsyncManager* AsyncManager::instance() { return S().instance.get(); }
// A reset replaces the timer, so the reference must not be kept across one.
engine::PromiseTimer& AsyncManager::promiseTimer() { return *S().promiseTimer; }

}  // namespace corvalin
