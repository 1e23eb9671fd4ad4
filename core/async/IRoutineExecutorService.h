// Runs frame routines for plain objects (the request layer's sends): each Execute calls the
// delegate with the given arguments and starts the routine it returns on the service's component,
// which the engine advances once per frame on the main thread. Main thread only.
#pragma once

#include <functional>
#include <utility>

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"

namespace corvalin {

class IRoutineExecutorService {
public:
    using ExecuteRoutineDelegate = std::function<engine::Routine()>;

    virtual ~IRoutineExecutorService() = default;

    virtual engine::RoutineHandle Execute(const ExecuteRoutineDelegate& routineDelegate) = 0;

    // The typed forms, one to six arguments: the delegate is called with them at once.
    template <typename... Args>
        requires(sizeof...(Args) >= 1 && sizeof...(Args) <= 6)
    engine::RoutineHandle Execute(const std::function<engine::Routine(Args...)>& routineDelegate, Args... args) {
        return Execute(ExecuteRoutineDelegate([&] { return routineDelegate(std::move(args)...); }));
    }
};

}  // namespace corvalin
