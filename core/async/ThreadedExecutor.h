// Worker tasks from a scene component: the executor starts a thread-pool task for a function and a
// routine on its own object that checks the task at once and then once per frame, delivering the
// result on the main thread. Components that use one hold a reference to it set in the scene. If the
// executor's object is deactivated or destroyed first, the routine stops and nothing is delivered.
// Main thread only; the function runs on a pool thread and must not touch app state.
#pragma once

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "core/async/AppLog.h"
#include "engine/async/Promise.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/async/ThreadPool.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Exceptions.h"

namespace corvalin {

class ThreadedExecutor : public engine::Component {
public:
    // On success the callback (if any) receives the result; on a fault one debug line (tag
    // "ThreadedExecutor", "Fail :(") is written and the callback is not called.
    template <typename Function>
    void ExecuteAction(Function function, std::function<void(const std::invoke_result_t<Function&>&)> callback) {
        using T = std::invoke_result_t<Function&>;
        StartRoutine(CallbackRoutine<T>(engine::ThreadPool::Shared().Run(std::move(function)), std::move(callback), {}));
    }

    // The same, and on a fault, after the debug line, `onFailure` (if any) gets the task's error.
    template <typename Function>
    void ExecuteAction(Function function, std::function<void(const std::invoke_result_t<Function&>&)> callback,
                       std::function<void(std::exception_ptr)> onFailure) {
        using T = std::invoke_result_t<Function&>;
        StartRoutine(CallbackRoutine<T>(engine::ThreadPool::Shared().Run(std::move(function)), std::move(callback),
                                        std::move(onFailure)));
    }

    // Resolves with the result, or rejects with an error "Fail :(" (the task's error is dropped).
    template <typename Function>
    engine::Promise<std::invoke_result_t<Function&>> ExecuteAction(Function function) {
        using T = std::invoke_result_t<Function&>;
        engine::Promise<T> promise;
        StartRoutine(PromiseRoutine<T>(engine::ThreadPool::Shared().Run(std::move(function)), promise));
        return promise;
    }

private:
    template <typename T>
    static engine::Routine CallbackRoutine(engine::Task<T> task, std::function<void(const T&)> callback,
                                           std::function<void(std::exception_ptr)> onFailure) {
        while (!task.IsCompleted()) co_await engine::NextFrame();
        if (task.IsFaulted()) {
            AppLog::d("ThreadedExecutor", "Fail :(");
            if (onFailure) onFailure(task.Exception());
            co_return;
        }
        if (callback) callback(task.Result());
    }

    template <typename T>
    static engine::Routine PromiseRoutine(engine::Task<T> task, engine::Promise<T> promise) {
        while (!task.IsCompleted()) co_await engine::NextFrame();
        if (task.IsFaulted()) {
            promise.Reject(engine::Exception("Fail :("));
        } else {
            promise.Resolve(task.Result());
        }
    }
};

}  // namespace corvalin
